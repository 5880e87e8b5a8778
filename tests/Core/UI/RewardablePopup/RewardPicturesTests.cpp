// The reward popup and the element pack popup after its reveal, drawn offscreen by the whole
// program against the local backend at half and at full reference size, compared with
// tests/data/reward_popup_*.png and element_pack_popup_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*RewardPictures*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Core/UI/ElementPack/ElementPackPopup.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Platform/UI/Button.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;
constexpr const char* Player = "reward-picture-player";

using TestSupport::PictureSize;

class RewardPictures : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(RewardPictures, RewardPopupAndRevealedPackMatchTheirReferences) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, Player);
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["rewards_to_collect"] = nlohmann::ordered_json::parse(R"([
          {"reward_source": "purchase", "reward_id": "starter", "many_collects": false, "skus": [
            {"sku_id": "gold", "sku_type": "gold", "amount": 150, "metadata": null},
            {"sku_id": "lava", "sku_type": "elements_pack", "amount": 1, "metadata": {"elem_name": "lava", "rarity": "common"}},
            {"sku_id": "pack", "sku_type": "random_elements_pack", "amount": 2, "metadata": {"rarity": "common"}}]}
        ])");
    });
    ASSERT_TRUE(drawn.Load());
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Find("RootCanvas/Popups/RewardablePopupView") != nullptr; }, 10));
    game.Settle(1.5); // faded in, the element's picture arrived

    const auto reward = drawn.Capture();
    ASSERT_TRUE(reward);
    TestSupport::ExpectMatchesReference(*reward, "reward_popup_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);

    ASSERT_TRUE(game.Tap("RootCanvas/Popups/RewardablePopupView/Panel/ClaimButton"));
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Find("RootCanvas/Popups/ElementPackPopup") != nullptr; }, 10));
    auto* pack = game.Find<ElementPackPopup>("RootCanvas/Popups/ElementPackPopup");
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return pack->addElementButton->Object().activeSelf(); }, 10));
    // The reveal ends with the counter's badge shrinking away.
    ASSERT_TRUE(game.RunUntil([&] { return pack->countText->Transform().Parent()->localScale.x == 0; }, 10));
    game.Settle(1); // the tiles and the button have settled

    const auto revealed = drawn.Capture();
    ASSERT_TRUE(revealed);
    TestSupport::ExpectMatchesReference(*revealed, "element_pack_popup_" + TestSupport::SizeSuffix(size),
                                        Tolerance, size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RewardPictures, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
