// The main screen and the machine's result card drawn offscreen by the whole program against the
// local backend, at half and at full reference size, compared with tests/data/main_screen_*.png and
// result_card_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*MainScreenPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "support/GameHarness.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

class MainScreenPicture : public ::testing::TestWithParam<TestSupport::DrawnGame::Size> {};

} // namespace

TEST_P(MainScreenPicture, MainScreenAndResultCardMatchTheirReferences) {
    TestSupport::DrawnGame drawn(GetParam());
    ASSERT_NE(drawn.renderer, nullptr);
    const std::string suffix = TestSupport::DrawnGame::Suffix(drawn.size);
    ClassicModeUIView* view = drawn.ReachMainScreen();
    ASSERT_NE(view, nullptr);
    auto& game = *drawn.game;
    game.Advance(2); // the icons arrive and fade in

    const auto main = drawn.Capture();
    ASSERT_TRUE(main);
    TestSupport::ExpectMatchesReference(*main, "main_screen_" + suffix, Tolerance, drawn.size.width);

    ASSERT_TRUE(drawn.Combine(*view, {"water", "fire"}));
    PreparingDeskView& desk = *view->preparingDeskView;
    game.Advance(1.5); // popped in, the new element's icon arrived
    ASSERT_EQ(desk.resultScreen->resultText->text, "Success");
    const auto card = drawn.Capture();
    ASSERT_TRUE(card);
    TestSupport::ExpectMatchesReference(*card, "result_card_" + suffix, Tolerance, drawn.size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenPicture,
                         ::testing::Values(TestSupport::DrawnGame::Size{540, 960},
                                           TestSupport::DrawnGame::Size{1080, 1920}),
                         [](const auto& info) { return TestSupport::DrawnGame::Suffix(info.param); });
