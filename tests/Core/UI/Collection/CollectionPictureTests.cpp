// The collection drawn offscreen by the whole program against the local backend, at half and at full
// reference size, compared with tests/data/collection_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*CollectionPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Collection/CollectionPopup.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

using TestSupport::PictureSize;

class CollectionPicture : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(CollectionPicture, TheCollectionMatchesItsReference) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, "picture-player");
    ASSERT_NE(drawn.renderer, nullptr);
    TestSupport::GameHarness& game = *drawn.game;
    game.backend->GiveElements("picture-player", {"steam", "storm", "metal", "ice cream", "robot", "life"});
    game.backend->RecordInvention("picture-player", "storm");
    game.backend->ModifyPlayer("picture-player", [](nlohmann::ordered_json& p) {
        p["user_stats"]["number_of_merges"] = 12;
        p["user_stats"]["number_of_elements"] = 10;
        p["user_stats"]["invented_elements"] = 1;
    });
    ASSERT_TRUE(drawn.Load());
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);
    game.Tap(view->collectionButton->Object());
    ASSERT_TRUE(game.RunUntil([&] {
        auto* popup = game.Find<CollectionPopup>("RootCanvas/Popups/CollectionPopup");
        return popup && popup->IsSetUp() && popup->canvasGroup->alpha >= 1;
    }));
    game.Settle(2); // the icons arrive and fade in

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "collection_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CollectionPicture, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
