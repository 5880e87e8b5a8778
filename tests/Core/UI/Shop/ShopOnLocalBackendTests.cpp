// The whole program against the local backend and the purchasing stand-in: the shop from the main
// screen's buttons, its tabs and cards, purchases with gold and with store money, a store that
// cannot be read, and the daily bonus's row.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Core/UI/DailyBonus/DailyBonusBlockView.h"
#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Shop/ComboProductView.h"
#include "Core/UI/Shop/ElementSkuView.h"
#include "Core/UI/Shop/InfinityEnergyProductView.h"
#include "Core/UI/Shop/PackProductView.h"
#include "Core/UI/Shop/ShopButton.h"
#include "Core/UI/Shop/ShopPopup.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/Store/IStoreService.h"
#include "support/LocalZone.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::GameHarness;
using TestSupport::PlayerId;

namespace {

// Both paths double as presence checks: the tests wait for Find to return null to know that a
// popup has closed.
constexpr const char* ShopPath = "RootCanvas/Popups/ShopPopup";
constexpr const char* RewardPath = "RootCanvas/Popups/RewardablePopupView";

// The custom_5 entry supplies the title that the combo tab later shows as "Hints for You".
// RewardingTime is one hour after the clock set in the fixture's constructor, which the countdown
// check at the end of the daily bonus test depends on.
const std::string Config = R"({"custom_5": {"title": "Hints for You", "description": "Gold and hints",
    "detailed_description": "150 gold and 2 hints",
    "signed_reward": {"reward_source": "custom_offer", "reward_id": "custom_5_hints",
        "skus": [{"sku_id": "hints", "sku_type": "hint_charge", "amount": 2, "metadata": null}],
        "many_collects": false}},
  "daily_bonus_config": {"RewardingTime": "10:00:00", "Rewards": [
    {"reward_id": "d1", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d2", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d3", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d4", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d5", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d6", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]},
    {"reward_id": "d7", "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5}]}]}})";

// A store whose products cannot be read.
class BrokenStore final : public IStoreService {
public:
    Task<bool> StartPurchase(std::string, bool) override { co_return false; }
    Task<> GiveReward(std::string) override { co_return; }
    Task<Products> GetProducts() override {
        throw std::runtime_error("the catalogue answered 500");
        // Never reached, but a co_return must appear in the body to make it a coroutine. Without
        // it the exception would leave the call itself instead of being stored in the task and
        // thrown at the await.
        co_return nullptr;
    }
    Task<bool> RestoreTransactions() override { co_return false; }
    Task<Products> GetCustomProducts(Products products) override { co_return products; }
};

// Runs the whole program with a signed-in player, a local backend and a clock moved by hand. Tests
// call ReachMainScreen first and then open the shop, either through OpenShop or by tapping the
// button themselves when they need to see the moment before the cards exist.
class ShopOnLocalBackend : public ::testing::Test {
protected:
    // The bindings let a derived fixture replace services inside the program under test. SignedIn
    // is evaluated while the harness options are put together, so the player's data is on disk
    // before the program starts.
    explicit ShopOnLocalBackend(std::function<void(DiContainer&)> bindings = {})
        : game({.configJson = Config,
                .withBackend = true,
                .dataDir = SignedIn(folder),
                .bindings = bindings}) {
        // Nine o'clock is before the 10:00 rewarding time, so a bonus claimed now has its next one
        // at 10:00 tomorrow, 25 hours away.
        game.runtime.Manual()->SetCalendarNow(
            DateTime::FromParts(2026, 1, 5, 9, 0, 0, {}, 60)->ToSystemClock());
    }
    // Static because it runs while game is still being initialised; it touches nothing but the
    // folder passed in, which is already built by then.
    static std::filesystem::path SignedIn(TestSupport::TempDir& dir) {
        const auto path = dir.Path() / "data";
        GameHarness::SignInBeforeStart(path, PlayerId);
        return path;
    }
    // The 50 gold is what the price checks count on: a card at 40 can be bought and leaves 10, a
    // card at 60 cannot.
    void SetUp() override {
        game.backend->SeedElements(PlayerId, 0);
        game.backend->ModifyPlayer(PlayerId,
                                   [](nlohmann::ordered_json& p) { p["gold_info"]["gold_amount"] = 50; });
    }
    // Loads as a guest, enters the main screen and clears the bonus popup, so that the tests begin
    // with nothing open over the shop button. If the popup does not appear within 5 seconds the
    // method simply goes on.
    ClassicModeUIView& ReachMainScreen() {
        EXPECT_TRUE(TestSupport::LoadAsGuest(game));
        ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
        EXPECT_NE(view, nullptr);
        // The daily bonus is due at once for a new record: put it away.
        if (game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") != nullptr; }, 5)) {
            game.Advance(0.5);
            game.Tap("RootCanvas/Popups/DailyBonusPopup/Panel/CloseButton");
            game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") == nullptr; }, 2);
        }
        return *view;
    }
    // A popup that exists is not yet ready: its category stays empty until the cards are built, so
    // that is the condition waited for. Returns null when the shop did not open, which callers
    // must check before using the result.
    ShopPopup* OpenShop(ClassicModeUIView& view) {
        game.Tap(view.shopButton->Object());
        game.Step();
        ShopPopup* shop = game.Find<ShopPopup>(ShopPath);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        EXPECT_TRUE(game.RunUntil([&] { return !shop->CurrentCategory().empty(); }, 10));
        game.Advance(0.3);
        return shop;
    }
    // Passing false leaves out inactive cards, so hidden ones are not counted. Asking for the base
    // ProductView also returns derived cards, which the energy tab check uses to read both kinds
    // in their order on screen.
    template <class Card> static std::vector<Card*> Shown(SceneObject* container) {
        std::vector<Card*> cards;
        for (Card* card : container->GetComponentsInChildren<Card>(false))
            cards.push_back(card);
        return cards;
    }
    template <class Card> static std::vector<std::string> Titles(SceneObject* container) {
        std::vector<std::string> titles;
        for (Card* card : Shown<Card>(container))
            titles.push_back(card->title->text);
        return titles;
    }
    // Reads the player's record on the backend, not the client's copy. ModifyPlayer is used only
    // to reach the JSON; the callback copies a number out and changes nothing. A misspelt name
    // would fail loudly, since the null it yields cannot be converted to int.
    int Record(const char* part, const char* member) {
        int value = 0;
        game.backend->ModifyPlayer(PlayerId, [&](nlohmann::ordered_json& p) { value = p[part][member]; });
        return value;
    }
    // Counts requests whose path matches exactly, which shows whether a repeated tap reached the
    // backend twice.
    int Served(const std::string& path) {
        const auto paths = game.backend->ServedPaths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }

    // The order of these members matters. They are built from top to bottom, so folder exists when
    // game's options ask for it, and destroyed in reverse, so the program stops before its data
    // folder is removed.
    TestSupport::LocalZone zone;
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    GameHarness game;
};

} // namespace

// Opens the shop by hand instead of through OpenShop, because that helper returns only after the
// cards are built and the spinner could no longer be seen.
TEST_F(ShopOnLocalBackend, OpensOnComboAndEachTabShowsItsProducts) {
    ClassicModeUIView& view = ReachMainScreen();
    game.Tap(view.shopButton->Object());
    game.Step();
    ShopPopup* shop = game.Find<ShopPopup>(ShopPath);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsSpinning()) << "a spinner until the cards are built";
    ASSERT_TRUE(game.RunUntil([&] { return !shop->CurrentCategory().empty(); }, 10));
    EXPECT_FALSE(shop->IsSpinning());
    EXPECT_EQ(shop->CurrentCategory(), "combo");

    // Combos and the dressed custom offer by order, then price; a hidden combo never shows.
    const auto combos = Shown<ComboProductView>(shop->comboContainer.Get());
    const auto titles = Titles<ComboProductView>(shop->comboContainer.Get());
    // Later elements are read by index, so too short a list must end the test here. Only the first
    // three titles are compared in full; more combos may follow them.
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
              (std::vector<std::string>{"Welcome Combo", "Hints for You", "Starter Combo"}));
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Big Resources"), 0);
    // The first card, Welcome Combo, holds three items, each item view being a child of the
    // container. The first is checked to be shrunk to 0.85, and a combo card has no count label at
    // all, hence the null.
    EXPECT_EQ(combos[0]->skuContainer->Transform().ChildCount(), 3u);
    EXPECT_FLOAT_EQ(combos[0]->skuContainer->Transform().GetChild(0)->localScale.x, 0.85f);
    EXPECT_EQ(combos[0]->count, nullptr);
    EXPECT_EQ(combos[0]->price->text, "1.99 USD");

    // This switch goes through a real tap on the tab button, which proves the wiring. The later
    // ones call SwitchProductContainer directly and test just the contents.
    ASSERT_TRUE(game.Tap(std::string(ShopPath) + "/Panel/Tabs/packs_with_elementsButton"));
    game.Step();
    EXPECT_EQ(shop->CurrentCategory(), "packs_with_elements");
    EXPECT_FALSE(shop->comboContainer->activeInHierarchy());
    const auto packs = Shown<PackProductView>(shop->packsContainer.Get());
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(
        packs[0]->elementSkuContainer->GetComponentsInChildren<ElementSkuView>().at(0)->amountText->text,
        "2");

    shop->SwitchProductContainer("hint_charges");
    game.Step();
    EXPECT_EQ(Titles<ProductView>(shop->hintsContainer.Get()),
              (std::vector<std::string>{"Five Hints", "Twenty Hints", "Three Blueprints"}));
    const auto hints = Shown<ProductView>(shop->hintsContainer.Get());
    EXPECT_EQ(hints[0]->count->text, "x5");
    EXPECT_EQ(hints[0]->goldPrice->text, "40");
    EXPECT_TRUE(hints[0]->goldButton->interactable) << "40 of 50 gold";
    EXPECT_FALSE(hints[2]->goldButton->interactable) << "60 of 50 gold";

    shop->SwitchProductContainer("energy");
    game.Step();
    std::vector<std::string> energy, infinite, durations;
    // The energy tab mixes plain and timed products in one container. The cast sorts them into
    // separate lists while keeping the display order within each, so order and durations can be
    // compared side by side.
    for (ProductView* card : Shown<ProductView>(shop->energyContainer.Get()))
        if (auto* timed = dynamic_cast<InfinityEnergyProductView*>(card)) {
            infinite.push_back(timed->title->text);
            durations.push_back(timed->infinityEnergyText->text);
        } else {
            energy.push_back(card->title->text);
        }
    EXPECT_EQ(energy, (std::vector<std::string>{"Energy Flask", "Energy Barrel"}));
    EXPECT_EQ(infinite, (std::vector<std::string>{"Hour of Plenty", "Day of Plenty"}))
        << "not the endless one";
    EXPECT_EQ(durations, (std::vector<std::string>{"1 H", "24 H"}));

    shop->SwitchProductContainer("gold");
    game.Step();
    EXPECT_EQ(Titles<ProductView>(shop->goldContainer.Get()),
              (std::vector<std::string>{"Pouch of Gold", "Chest of Gold", "Vault of Gold"}));
    // Passing true counts inactive cards as well: five in the container against the three titles
    // just read.
    EXPECT_EQ(shop->goldContainer->GetComponentsInChildren<ProductView>(true).size(), 5u)
        << "two cards hidden";
    const auto gold = Shown<ProductView>(shop->goldContainer.Get());
    ASSERT_TRUE(gold[0]->discountBlock->activeSelf()) << "1.99 for 0.99";
    // 1.99 / 0.99 is about 2.0101, shown as the whole percentage 201.
    EXPECT_EQ(gold[0]->discountText->text, "201");
}

// Follows a gold purchase from end to end: the gold is taken when buying (50 - 40 = 10), the shop
// gives way to the reward popup, and the five hint charges are expected on the record once the
// claim has closed that popup.
TEST_F(ShopOnLocalBackend, AGoldPurchaseClosesTheShopAndItsRewardIsClaimed) {
    ClassicModeUIView& view = ReachMainScreen();
    ShopPopup* shop = OpenShop(view);
    ASSERT_NE(shop, nullptr);
    shop->SwitchProductContainer("hint_charges");
    game.Step();
    // Read before the purchase so the final check is relative to the player's starting charges and
    // does not depend on the seeded number.
    const int hints = Record("hint_charge_info", "hint_charge_amount");
    game.Tap(Shown<ProductView>(shop->hintsContainer.Get()).at(0)->goldButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPath) != nullptr; }, 10));
    EXPECT_TRUE(game.RunUntil([&] { return game.Find(ShopPath) == nullptr; }, 2))
        << "the gold purchase closes it";
    EXPECT_EQ(Record("gold_info", "gold_amount"), 10);
    game.Advance(0.3);
    ASSERT_TRUE(game.Tap(std::string(RewardPath) + "/Panel/ClaimButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPath) == nullptr; }, 10));
    EXPECT_EQ(Record("hint_charge_info", "hint_charge_amount"), hints + 5);
}

// Taps the same card twice in a row. The first purchase is still in progress at the second tap,
// which must be ignored, so the backend serves a single purchase request.
TEST_F(ShopOnLocalBackend, AStoreMoneyPurchaseRunsOnceThroughTheStore) {
    ClassicModeUIView& view = ReachMainScreen();
    ShopPopup* shop = OpenShop(view);
    ASSERT_NE(shop, nullptr);
    shop->SwitchProductContainer("gold");
    game.Step();
    ProductView* pouch = Shown<ProductView>(shop->goldContainer.Get()).at(0);
    game.Tap(pouch->purchaseButton->Object());
    game.Tap(pouch->purchaseButton->Object());
    EXPECT_TRUE(shop->PurchaseInProgress());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPath) != nullptr; }, 20));
    EXPECT_EQ(Served("/purchase"), 1);
    // The store closes the shop to show the reward: look it up again rather than keep the pointer.
    EXPECT_TRUE(game.RunUntil(
        [&] {
            // The lookup is repeated on each pass, and a shop that is gone counts as finished,
            // because a closed popup has no purchase left to wait for.
            auto* open = game.Find<ShopPopup>(ShopPath);
            return !open || !open->PurchaseInProgress();
        },
        20));
}

// Covers the bonus from both entrances: the caption on the main screen's shop button and the row
// inside the shop. Choosing the row must replace the shop with the bonus popup, and claiming there
// must turn the caption into a countdown.
TEST_F(ShopOnLocalBackend, TheDailyBonusRowOffersTheBonusAndTheShopButtonReadsReady) {
    ClassicModeUIView& view = ReachMainScreen();
    auto* caption = view.shopButton->Object().Find("Caption")->GetComponent<Text>();
    EXPECT_EQ(caption->text, ShopButton::ReadyText) << "a fresh record: due now";
    ShopPopup* shop = OpenShop(view);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->timerText->Object().activeInHierarchy());
    EXPECT_EQ(shop->timerText->text, "Ready");
    game.Tap(shop->dailyBonusButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") != nullptr; }, 5));
    EXPECT_TRUE(game.RunUntil([&] { return game.Find(ShopPath) == nullptr; }, 2));

    // Claimed: the button counts down to tomorrow's 10:00, a day and an hour away (the day dropped).
    auto* bonus = game.Find<DailyBonusPopup>("RootCanvas/Popups/DailyBonusPopup");
    game.Advance(0.5);
    // Index 0 is the first day's block, the one a fresh record can claim.
    game.Tap(bonus->dailyBonusBlockViews[0]->claimButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/DailyBonusPopup") == nullptr; }, 10));
    game.Step();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // few seconds have passed since 9:00, leaving 24:59 and some seconds; without the full day
    // that is 00:59. The seconds are left open because they depend on how long the steps above
    // took.
    EXPECT_EQ(caption->text.rfind("00:59:", 0), 0u) << caption->text;
}

namespace {

// Passes its rebinding up to the base constructor, so the failing store is in place for the
// program's whole run and every other service stays as in the base fixture.
class ShopWithBrokenStore : public ShopOnLocalBackend {
protected:
    ShopWithBrokenStore()
        : ShopOnLocalBackend([](DiContainer& c) {
              c.Rebind<IStoreService>().FromInstance(std::make_shared<BrokenStore>());
          }) {}
};

} // namespace

// OpenShop cannot be used here: it waits for a category, and with the products unreadable the shop
// closes by itself. The toast is checked after the closing because it belongs to the notification
// service and outlives the popup.
TEST_F(ShopWithBrokenStore, ShowsTheToastAndCloses) {
    ClassicModeUIView& view = ReachMainScreen();
    game.Tap(view.shopButton->Object());
    game.Step();
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(ShopPath) == nullptr; }, 5));
    auto notifications = game.Container().Resolve<NotificationService>();
    ASSERT_TRUE(game.RunUntil([&] { return notifications->CurrentView() != nullptr; }, 2));
    EXPECT_EQ(notifications->CurrentView()->title->text, ShopPopup::ErrorTitle);
    EXPECT_EQ(notifications->CurrentView()->subTitle->text, ShopPopup::ErrorText);
}
