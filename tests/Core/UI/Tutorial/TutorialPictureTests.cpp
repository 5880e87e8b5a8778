// The walkthrough's first step drawn offscreen by the whole program against the local backend, at half
// and at full reference size, compared with tests/data/tutorial_step1_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*TutorialPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Tutorial/TutorialView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/UI/Button.h"
#include "support/GameHarness.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

using TestSupport::PictureSize;

class TutorialPicture : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(TutorialPicture, TheFirstStepMatchesItsReference) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, "", R"({"show_tutorial": true})");
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/TutorialView") != nullptr; }, 10));
    // The icons arrive, the text has faded in; the arrow and the finger stop at a fixed point of
    // their loops: two whole bounces and two whole ripples.
    game.Advance(2);

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "tutorial_step1_" + TestSupport::SizeSuffix(size), 24,
                                        size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialPicture, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
