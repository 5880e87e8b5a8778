// The hint tree with two rows (cloud's parents, and steam's, ready to build), drawn offscreen by the
// whole program against the local backend at half and at full reference size, compared with
// tests/data/tip_popup_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*TipPopupPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Tips/TipPopup.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;
constexpr const char* Player = "tip-picture-player";

using TestSupport::PictureSize;

class TipPopupPicture : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(TipPopupPicture, TheTreeWithTwoRowsMatchesItsReference) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, Player);
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["user_hints"]["unlocked_hints"] = nlohmann::ordered_json::parse(R"([
          {"elem_name": "cloud", "parents": ["steam", "air"], "image_path": "", "rarity": "common",
           "hint_source": "hint", "parents_non_common_rarity": {}, "parents_image_paths": {}},
          {"elem_name": "steam", "parents": ["water", "fire"], "image_path": "", "rarity": "common",
           "hint_source": "hint", "parents_non_common_rarity": {}, "parents_image_paths": {}}])");
    });
    ASSERT_TRUE(drawn.Load());
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    auto open = game.Container().Resolve<PopupHub>()->OpenTipsPopup("cloud", false);
    ASSERT_TRUE(game.RunUntil([&] { return open.IsCompleted(); }, 10));
    open.Result();
    auto* popup = game.Find<TipPopup>("RootCanvas/Popups/TipPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ParentRows().size(), 2u);
    game.Settle(1.5); // faded in, scrolled, the pictures arrived

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "tip_popup_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TipPopupPicture, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
