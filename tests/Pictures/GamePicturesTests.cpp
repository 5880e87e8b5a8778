// The whole game drawn offscreen against the local backend: one row per scene, each brought about as
// a player would and run at every reference size; each scene compares what it shows with the
// reference pictures of support/ReferencePicture.h.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementPack/ElementPackPopup.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/RewardablePopup/RewardablePopupView.h"
#include "Core/UI/Shop/ShopPopup.h"
#include "Core/UI/Tips/TipPopup.h"
#include "Core/UI/Tutorial/TutorialView.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Elements/IElementService.h"
#include "Service/History/IHistoryService.h"
#include "Service/History/PreparationStatus.h"
#include "support/LocalZone.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

using TestSupport::DrawnGame;
using TestSupport::GameHarness;
using TestSupport::PictureSize;

constexpr const char* Player = "picture-player";

// Compares what the window shows (or the part `crop` of it) with the screen's reference.
using Shoot = std::function<void(const char* screen, std::optional<RectInt> crop)>;

struct Scene {
    const char* name;
    const char* player; // signed in before the start; empty: a new player
    const char* configJson;
    void (*play)(DrawnGame& drawn, const Shoot& shoot);
};

ClassicModeUIView* Enter(DrawnGame& drawn) {
    if (!drawn.Load()) return nullptr;
    return TestSupport::EnterMainScreen(*drawn.game);
}

// The main screen, its header, then the machine's result card.
void MainScreen(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    // Below the maximum, so the header shows the refill countdown; the backend refills nothing meanwhile.
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["energy"]["current_energy"] = 90;
        p["energy"]["update_date"] = (DateTime::UtcNow() + Ticks(std::chrono::hours(1))).ToIsoString();
    });
    ClassicModeUIView* view = Enter(drawn);
    ASSERT_NE(view, nullptr);
    game.Settle(2); // the icons arrive and fade in
    shoot("main_screen", std::nullopt);
    // The header alone (energy bar, gold and hint counters, shop and settings).
    shoot("main_header", RectInt{0, drawn.height - drawn.height / 10, drawn.width, drawn.height / 10});

    for (const char* name : {"water", "fire"})
        for (ElementButton* tile : view->flexElementPanelView->GetElements())
            if (tile && tile->GetElement()->Name == name) {
                game.Tap(tile->Object());
                game.Step();
            }
    PreparingDeskView& desk = *view->preparingDeskView;
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    game.Settle(1.5); // popped in, the new element's icon arrived
    ASSERT_EQ(desk.resultScreen->resultText->text, "Success");
    shoot("result_card", std::nullopt);
}

// Both panels filled, a pinned group and a pinned element's tooltip up.
void Panels(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    game.backend->SeedElements(Player, 14);
    ClassicModeUIView* view = Enter(drawn);
    ASSERT_NE(view, nullptr);
    FixedElementsView& fixed = *view->fixedElementsView;
    FixedElementSlot& group = *fixed.Slot(6);
    group.CreateGroup();
    for (const auto& element : game.Container().Resolve<IElementService>()->GetElements(10, 12, {}))
        group.SetElement(element);
    fixed.Slot(7)->RemoveElementAction();
    game.Settle(2); // the icons arrive and fade in

    ElementButton* tile = fixed.Slot(1)->ElementButton();
    ASSERT_NE(tile, nullptr);
    const Vector2 at = tile->Transform().WorldRect().center();
    game.input->PointerDown(at);
    game.Advance(0.6);
    game.input->PointerUp(at);
    game.Advance(0.5); // the bubble has grown
    shoot("main_screen_panels", std::nullopt);
}

// The walkthrough's first step.
void Walkthrough(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/TutorialView") != nullptr; }, 10));
    // The icons arrive, the text has faded in; the arrow and the finger stop at a fixed point of
    // their loops: two whole bounces and two whole ripples.
    game.Advance(2);
    shoot("tutorial_step1", std::nullopt);
}

void Collection(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    game.backend->GiveElements(Player, {"steam", "storm", "metal", "ice cream", "robot", "life"});
    game.backend->RecordInvention(Player, "storm");
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["user_stats"]["number_of_merges"] = 12;
        p["user_stats"]["number_of_elements"] = 10;
        p["user_stats"]["invented_elements"] = 1;
    });
    ClassicModeUIView* view = Enter(drawn);
    ASSERT_NE(view, nullptr);
    game.Tap(view->collectionButton->Object());
    ASSERT_TRUE(game.RunUntil([&] {
        auto* popup = game.Find<CollectionPopup>("RootCanvas/Popups/CollectionPopup");
        return popup && popup->IsSetUp() && popup->canvasGroup->alpha >= 1;
    }));
    game.Settle(2); // the icons arrive and fade in
    shoot("collection", std::nullopt);
}

// The details card of an element the player has just made, first in the world.
void ElementCard(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    ClassicModeUIView* view = Enter(drawn);
    ASSERT_NE(view, nullptr);
    auto elements = game.Container().Resolve<IElementService>();
    PreparingDeskView& desk = *view->preparingDeskView;
    for (const char* name : {"water", "fire"})
        desk.AddElement(elements->GetElement(std::string(name)));
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    desk.CancelResultScreen();
    game.Advance(1);

    auto hub = game.Container().Resolve<PopupHub>();
    hub->OpenElementItemPopup(elements->GetElement(std::string("steam")));
    ElementItemPopup* card = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            card = dynamic_cast<ElementItemPopup*>(hub->CurrentPopup.Get());
            return card && card->canvasGroup->alpha >= 1;
        },
        10));
    game.Settle(1.5); // the parents' icons arrive and fade in
    ASSERT_TRUE(card->firstEverElement->activeSelf());
    shoot("element_card", std::nullopt);
}

// The history after the three outcomes, written as the combinations write them.
void History(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    auto elements = game.Container().Resolve<IElementService>();
    ElementDto steam;
    steam.elem_name = "steam";
    steam.rarity = "common";
    elements->AddElement(steam);
    const auto named = [&](const char* name) { return elements->GetElement(std::string(name)); };
    auto history = game.Container().Resolve<IHistoryService>();
    history->AddHistoryRow({named("water"), named("fire")}, "steam", PreparationStatus::Successful);
    history->AddHistoryRow({named("water"), named("fire")}, "steam", PreparationStatus::Duplicate);
    history->AddHistoryRow({named("earth"), named("earth"), named("air")}, "", PreparationStatus::Nothing);
    history->AddHistoryRow({named("water"), named("fire"), named("earth"), named("air")}, "steam",
                           PreparationStatus::Successful);
    game.Container().Resolve<PopupHub>()->OpenHistoryPopup();
    game.Settle(2); // faded in, the icons arrived
    shoot("history_popup", std::nullopt);
}

// A reward waiting at the start, then the element pack it gives, revealed.
void Rewards(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["rewards_to_collect"] = nlohmann::ordered_json::parse(R"([
          {"reward_source": "purchase", "reward_id": "starter", "many_collects": false, "skus": [
            {"sku_id": "gold", "sku_type": "gold", "amount": 150, "metadata": null},
            {"sku_id": "lava", "sku_type": "elements_pack", "amount": 1, "metadata": {"elem_name": "lava", "rarity": "common"}},
            {"sku_id": "pack", "sku_type": "random_elements_pack", "amount": 2, "metadata": {"rarity": "common"}}]}
        ])");
    });
    ASSERT_NE(Enter(drawn), nullptr);
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Find("RootCanvas/Popups/RewardablePopupView") != nullptr; }, 10));
    game.Settle(1.5); // faded in, the element's picture arrived
    shoot("reward_popup", std::nullopt);

    ASSERT_TRUE(game.Tap("RootCanvas/Popups/RewardablePopupView/Panel/ClaimButton"));
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Find("RootCanvas/Popups/ElementPackPopup") != nullptr; }, 10));
    auto* pack = game.Find<ElementPackPopup>("RootCanvas/Popups/ElementPackPopup");
    ASSERT_NE(pack, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return pack->addElementButton->Object().activeSelf(); }, 10));
    // The reveal ends with the counter's badge shrinking away.
    ASSERT_TRUE(game.RunUntil([&] { return pack->countText->Transform().Parent()->localScale.x == 0; }, 10));
    game.Settle(1); // the tiles and the button have settled
    shoot("element_pack_popup", std::nullopt);
}

// A new player's first day of the daily bonus, an hour and a half before the rewarding time.
constexpr const char* DailyBonusConfig = R"({"daily_bonus_config": {"RewardingTime": "10:00:00", "Rewards": [
  {"reward_id": "d1", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 50}]},
  {"reward_id": "d2", "skus": [{"sku_id": "energy", "sku_type": "add_energy", "amount": 20}]},
  {"reward_id": "d3", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 100}]},
  {"reward_id": "d4", "skus": [{"sku_id": "hints", "sku_type": "hint_charge", "amount": 2}]},
  {"reward_id": "d5", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 150}]},
  {"reward_id": "d6", "skus": [{"sku_id": "energy", "sku_type": "add_energy", "amount": 50}]},
  {"reward_id": "d7", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 300},
                               {"sku_id": "hints", "sku_type": "hint_charge", "amount": 5}]}]}})";

void DailyBonus(DrawnGame& drawn, const Shoot& shoot) {
    TestSupport::LocalZone zone;
    GameHarness& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    game.runtime.Manual()->SetCalendarNow(DateTime::FromParts(2026, 1, 5, 8, 30, 0, {}, 60)->ToSystemClock());
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") != nullptr; }, 10));
    game.Settle(1); // faded in
    shoot("daily_bonus_popup", std::nullopt);
}

// The shop from the main screen's shop button, on its combo tab.
void Shop(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    ClassicModeUIView* view = Enter(drawn);
    ASSERT_NE(view, nullptr);
    game.Tap(view->shopButton->Object());
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* shop = game.Find<ShopPopup>("RootCanvas/Popups/ShopPopup");
            return shop && !shop->CurrentCategory().empty();
        },
        10));
    game.Settle(1); // faded in
    shoot("shop_popup", std::nullopt);
}

// The hint tree with two rows: cloud's parents, and steam's, ready to build.
void HintTree(DrawnGame& drawn, const Shoot& shoot) {
    GameHarness& game = *drawn.game;
    game.backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["user_hints"]["unlocked_hints"] = nlohmann::ordered_json::parse(R"([
          {"elem_name": "cloud", "parents": ["steam", "air"], "image_path": "", "rarity": "common",
           "hint_source": "hint", "parents_non_common_rarity": {}, "parents_image_paths": {}},
          {"elem_name": "steam", "parents": ["water", "fire"], "image_path": "", "rarity": "common",
           "hint_source": "hint", "parents_non_common_rarity": {}, "parents_image_paths": {}}])");
    });
    ASSERT_NE(Enter(drawn), nullptr);
    auto open = game.Container().Resolve<PopupHub>()->OpenTipsPopup("cloud", false);
    ASSERT_TRUE(game.RunUntil([&] { return open.IsCompleted(); }, 10));
    open.Result();
    auto* popup = game.Find<TipPopup>("RootCanvas/Popups/TipPopup");
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ParentRows().size(), 2u);
    game.Settle(1.5); // faded in, scrolled, the pictures arrived
    shoot("tip_popup", std::nullopt);
}

const Scene Scenes[] = {
    {"main_screen", Player, "", MainScreen},
    {"panels", Player, "", Panels},
    {"walkthrough", "", R"({"show_tutorial": true})", Walkthrough},
    {"collection", Player, "", Collection},
    {"element_card", Player, "", ElementCard},
    {"history", Player, "", History},
    {"rewards", Player, "", Rewards},
    {"daily_bonus", Player, DailyBonusConfig, DailyBonus},
    {"shop", Player, "", Shop},
    {"hint_tree", Player, "", HintTree},
};

class GamePictures : public ::testing::TestWithParam<std::tuple<Scene, PictureSize>> {};

} // namespace

TEST_P(GamePictures, MatchTheirReferences) {
    const auto& [scene, size] = GetParam();
    DrawnGame drawn(size.width, size.height, scene.player, scene.configJson);
    ASSERT_NE(drawn.renderer, nullptr);
    const Shoot shoot = [&](const char* screen, std::optional<RectInt> crop) {
        const auto picture = drawn.renderer->Capture(crop.value_or(RectInt{0, 0, size.width, size.height}));
        ASSERT_TRUE(picture) << screen;
        TestSupport::ExpectMatchesPicture(*picture, screen, size);
    };
    scene.play(drawn, shoot);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GamePictures,
                         ::testing::Combine(::testing::ValuesIn(Scenes),
                                            ::testing::ValuesIn(TestSupport::PictureSizes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    TestSupport::SizeSuffix(std::get<1>(info.param));
                         });
