// The hint tree in the whole program, on the manual clock against the local backend: opened by name
// as the blueprints popup opens it, buying hints, building elements from owned parents, choosing
// another closed parent, the price and the hints ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/RewardablePopup/RewardAnimation.h"
#include "Core/UI/Tips/TipCountView.h"
#include "Core/UI/Tips/TipElement.h"
#include "Core/UI/Tips/TipPopup.h"
#include "Platform/Ads/MobileAds.h"
#include "Service/Achievements/IAchievementService.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/Tips/TipService.h"
#include "support/FakeSoundService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::PlayerId;

namespace {

using PlayerJson = nlohmann::ordered_json;

// An unlocked hint as the backend keeps it.
PlayerJson Hint(const std::string& element, const std::vector<std::string>& parents) {
    return {{"elem_name", element},
            {"parents", parents},
            {"image_path", ""},
            {"rarity", "common"},
            {"hint_source", "hint"},
            {"parents_non_common_rarity", PlayerJson::object()},
            {"parents_image_paths", PlayerJson::object()}};
}

// Achievements chosen by the test.
class ListedAchievements : public IAchievementService {
public:
    std::vector<std::shared_ptr<Achievement>> list;
    std::shared_ptr<Achievement> GetElement(const Predicate& predicate) override {
        for (const auto& a : list)
            if (predicate(*a)) return a;
        return nullptr;
    }
};

std::shared_ptr<Achievement> ProgressAchievement(const std::string& title, bool unlocked) {
    AchievementDto dto;
    dto.achievement_type = "progress";
    dto.title = title;
    return std::make_shared<Achievement>(dto, unlocked);
}

class TipPopupOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    TipPopupOnLocalBackend() : TipPopupOnLocalBackend(std::make_shared<TestSupport::FakeSoundService>()) {}

    std::shared_ptr<TestSupport::FakeSoundService> sound;
    std::shared_ptr<ListedAchievements> achievements;

    // The player's unlocked hints, replaced on the backend and fetched.
    void SetHints(const std::vector<PlayerJson>& hints) {
        ChangePlayer([&](PlayerJson& p) { p["user_hints"]["unlocked_hints"] = hints; });
    }

    // Opens the tree by name, as the blueprints popup does, and waits until it has faded in.
    TipPopup& OpenTree(const std::string& name) {
        auto open = game.Container().Resolve<PopupHub>()->OpenTipsPopup(name, false);
        EXPECT_TRUE(game.RunUntil([&] { return open.IsCompleted(); }, 10));
        open.Result();
        return Shown();
    }
    TipPopup& Shown() {
        TipPopup* popup = nullptr;
        EXPECT_TRUE(game.RunUntil(
            [&] {
                popup = game.Find<TipPopup>("RootCanvas/Popups/TipPopup");
                return popup && popup->canvasGroup->alpha >= 1;
            },
            10));
        return *popup;
    }

    // Taps a button of the tree and waits until the change it started has ended.
    void Press(TipPopup& popup, Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Object().activeInHierarchy()) << button->Object().name() << " is hidden";
        game.Settle(0.5); // scrolled to the bottom
        Tap(button->Object());
        EXPECT_TRUE(game.RunUntil([&] { return !popup.IsChanging() && !popup.IsSpinning(); }, 20));
        game.Settle(0.5);
    }
    void TapCell(TipPopup& popup, TipElement& cell) {
        Tap(cell.button->Object());
        EXPECT_TRUE(game.RunUntil([&] { return !popup.IsChanging(); }, 10));
        game.Settle(0.5);
    }

    static std::vector<std::string> Names(const TipParentRow& row) {
        std::vector<std::string> names;
        for (const auto& cell : row.TipElements)
            names.push_back(cell->Element->Name + (cell->Element->IsClosed ? " (closed)" : "") +
                            (cell->IsSelected ? " *" : ""));
        return names;
    }
    static std::vector<std::vector<std::string>> Rows(const TipPopup& popup) {
        std::vector<std::vector<std::string>> rows;
        for (const TipParentRow* row : popup.ParentRows())
            rows.push_back(Names(*row));
        return rows;
    }
    static std::vector<std::string> Path(const TipPopup& popup) {
        std::vector<std::string> names;
        for (const auto& element : popup.Path())
            names.push_back(element->Name);
        return names;
    }
    // The text row's state: "unlock", "build", "slots" or the message shown.
    static std::string State(const TipPopup& popup) {
        const TipTextRow& row = *popup.tipTextRow;
        const bool buy = row.buyButton->Object().activeSelf(),
                   create = row.createButton->Object().activeSelf();
        const std::string text = row.IsTextShown() ? row.text->text : "";
        if (buy && !create && text == TipPopup::UnlockParentsText) return "unlock";
        if (!buy && create && text.empty()) return "build";
        if (!buy && !create && text == TipPopup::NotEnoughSlotsText) return "slots";
        if (!buy && !create) return text;
        return "mixed: buy " + std::to_string(buy) + ", create " + std::to_string(create) + ", text '" +
               text + "'";
    }
    // What the buy button shows: "hint 1" or "gold 20".
    static std::string Price(const TipPopup& popup) {
        const TipTextRow& row = *popup.tipTextRow;
        const bool hint = row.tipIcon->activeSelf(), gold = row.goldIcon->activeSelf();
        return std::string(hint && !gold   ? "hint "
                           : gold && !hint ? "gold "
                                           : "both? ") +
               row.amountText->text;
    }
    long Events(const std::string& name) {
        const auto& events = game.game->Platform().analytics->Events();
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    }
    std::string FirstRecentlyUsed() {
        const auto first = game.Container().Resolve<ILastUsingElementsService>()->GetElement(0);
        return first ? first->Name : "";
    }
    std::string Toast() {
        auto* view = game.Container().Resolve<NotificationService>()->CurrentView();
        return view && view->title ? view->title->text : "";
    }

private:
    explicit TipPopupOnLocalBackend(std::shared_ptr<TestSupport::FakeSoundService> fake)
        : TipPopupOnLocalBackend(fake, std::make_shared<ListedAchievements>()) {}
    TipPopupOnLocalBackend(std::shared_ptr<TestSupport::FakeSoundService> fake,
                           std::shared_ptr<ListedAchievements> listed)
        : MainScreenFixture([fake, listed](DiContainer& c) {
              c.Rebind<ISoundService>().FromInstance(fake);
              c.Rebind<IAchievementService>().FromInstance(listed);
          }),
          sound(std::move(fake)), achievements(std::move(listed)) {}
};

} // namespace

// Cloud (steam + air; steam from water + fire, both owned) bought and built down its path, as the
// blueprints popup opens it: each hint lowers the counters and grows the next row in; each build
// merges the bottom row expecting its element, puts it first in the recently used panel and collapses
// the row; the second builds the cloud itself. A second create tap during the collapse does nothing.
TEST_F(TipPopupOnLocalBackend, BuysThePathAndBuildsItUpToTheTop) {
    ClassicModeUIView& view = ReachMainScreen();
    TipCountView& counter = *view.tipCountView;
    RectTransform* home = counter.Transform().Parent();
    EXPECT_EQ(counter.tipCountText->text, "3");
    TipPopup& popup = OpenTree("cloud");
    EXPECT_EQ(Path(popup), (std::vector<std::string>{"cloud"}));
    EXPECT_TRUE(Rows(popup).empty());
    EXPECT_EQ(State(popup), "unlock");
    EXPECT_EQ(Price(popup), "hint 1");
    EXPECT_EQ(popup.tipCountText->text, "3");

    Press(popup, popup.tipTextRow->buyButton.Get());
    EXPECT_EQ(Events(TipService::UnlockedTipEvent), 1);
    const auto& events = game.game->Platform().analytics->Events();
    const auto unlocked = std::find_if(events.begin(), events.end(),
                                       [](const auto& e) { return e.name == TipService::UnlockedTipEvent; });
    ASSERT_NE(unlocked, events.end());
    ASSERT_EQ(unlocked->parameters.size(), 1u);
    EXPECT_EQ(unlocked->parameters[0].name, "element_name");
    EXPECT_EQ(std::get<std::string>(unlocked->parameters[0].value), "cloud");
    EXPECT_EQ(counter.tipCountText->text, "2");
    EXPECT_EQ(counter.Transform().Parent(), home) << "a drop flies no icons";
    EXPECT_EQ(popup.tipCountText->text, "2");
    EXPECT_EQ(Rows(popup), (std::vector<std::vector<std::string>>{{"steam (closed) *", "air"}}));
    EXPECT_TRUE(popup.ParentRows()[0]->TipElements[1]->IsOpened());
    EXPECT_FALSE(popup.ParentRows()[0]->TipElements[0]->IsOpened());
    EXPECT_EQ(Path(popup), (std::vector<std::string>{"cloud", "steam"}));
    EXPECT_EQ(State(popup), "unlock");
    EXPECT_FLOAT_EQ(popup.ParentRows()[0]->canvasGroup->alpha, 1) << "grown in";

    Press(popup, popup.tipTextRow->buyButton.Get());
    EXPECT_EQ(Rows(popup),
              (std::vector<std::vector<std::string>>{{"steam (closed) *", "air"}, {"water", "fire"}}));
    EXPECT_EQ(State(popup), "build");
    EXPECT_EQ(counter.tipCountText->text, "1");

    const int rows = HistoryCount();
    Press(popup, popup.tipTextRow->createButton.Get());
    EXPECT_EQ(HistoryCount(), rows + 1);
    EXPECT_EQ(NewestRow().Result, "steam");
    EXPECT_EQ(FirstRecentlyUsed(), "steam");
    EXPECT_EQ(Rows(popup), (std::vector<std::vector<std::string>>{{"steam", "air"}}));
    EXPECT_TRUE(popup.ParentRows()[0]->TipElements[0]->IsOpened());
    EXPECT_FALSE(popup.ParentRows()[0]->TipElements[0]->tile->GetElement()->IsClosed) << "the built tile";
    EXPECT_EQ(Path(popup), (std::vector<std::string>{"cloud"}));
    EXPECT_EQ(State(popup), "build") << "the create button now builds the cloud";

    // Create, then again while the row collapses after the answer.
    game.Settle(0.5);
    Tap(popup.tipTextRow->createButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return HistoryCount() == rows + 2 && !popup.IsSpinning(); }, 20));
    ASSERT_TRUE(popup.IsChanging()) << "collapsing";
    Tap(popup.tipTextRow->createButton->Object());
    EXPECT_TRUE(game.RunUntil([&] { return !popup.IsChanging(); }, 10));
    game.Settle(1.5);
    EXPECT_EQ(HistoryCount(), rows + 2) << "one merge for the cloud";
    EXPECT_EQ(NewestRow().Result, "cloud");
    EXPECT_TRUE(Rows(popup).empty());
    EXPECT_TRUE(Path(popup).empty());
    EXPECT_EQ(popup.InitialElement()->Name, "cloud");
    EXPECT_FALSE(popup.InitialElement()->IsClosed);
    EXPECT_EQ(State(popup), "You have created Cloud!");
    EXPECT_FALSE(popup.tipTextRow->continueButton->Object().activeSelf()) << "opened without the flag";
}

// At 0 charges the hint is priced in gold (the default price times the multiplier); short of gold the
// purchase shows the toast, logs nothing and leaves the tree and the counters as they were. A custom
// price is the exact name's.
TEST_F(TipPopupOnLocalBackend, PricesInGoldAtNoChargesAndKeepsTheTreeWhenGoldIsShort) {
    ReachMainScreen();
    ChangePlayer([](PlayerJson& p) {
        p["hint_charge_info"]["hint_charge_amount"] = 0;
        p["gold_info"]["gold_amount"] = 30;
    });
    TipPopup& popup = OpenTree("cloud");
    EXPECT_EQ(Price(popup), "gold 20");
    EXPECT_EQ(popup.tipCountText->text, "0");
    Press(popup, popup.tipTextRow->buyButton.Get());
    EXPECT_EQ(Events(TipService::UnlockedTipEvent), 1);
    EXPECT_EQ(Rows(popup), (std::vector<std::vector<std::string>>{{"steam (closed) *", "air"}}));

    Press(popup, popup.tipTextRow->buyButton.Get()); // 10 gold left
    EXPECT_EQ(Toast(), TipPopup::NotEnoughGoldTitle);
    EXPECT_EQ(Events(TipService::UnlockedTipEvent), 1);
    EXPECT_EQ(Rows(popup), (std::vector<std::vector<std::string>>{{"steam (closed) *", "air"}}));
    EXPECT_EQ(Path(popup), (std::vector<std::string>{"cloud", "steam"}));
    EXPECT_EQ(State(popup), "unlock");
    EXPECT_EQ(Price(popup), "gold 20");
    EXPECT_FALSE(popup.IsSpinning());

    game.Tap(popup.closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("RootCanvas/Popups/TipPopup"); }, 5));
    ChangePlayer([](PlayerJson& p) { p["hint_charge_info"]["hint_charge_amount"] = 5; });
    EXPECT_EQ(Price(OpenTree("life")), "hint 3") << "life's own price";
}

// A recipe of three owned parents with two open slots cannot be built here; an element nobody can
// make shows the "No Hint" toast.
TEST_F(TipPopupOnLocalBackend, TooFewSlotsAndElementsWithoutAHint) {
    ReachMainScreen();
    SetHints({Hint("storm", {"water", "air", "fire"})});
    TipPopup& storm = OpenTree("storm");
    EXPECT_EQ(Rows(storm), (std::vector<std::vector<std::string>>{{"water", "air", "fire"}}));
    EXPECT_EQ(State(storm), "slots");
    game.Tap(storm.closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("RootCanvas/Popups/TipPopup"); }, 5));

    TipPopup& fire = OpenTree("fire");
    Press(fire, fire.tipTextRow->buyButton.Get());
    EXPECT_EQ(Toast(), TipPopup::NoHintTitle);
    EXPECT_TRUE(Rows(fire).empty());
    EXPECT_EQ(State(fire), "unlock");
    EXPECT_EQ(fire.tipCountText->text, "3");
}

// X made of steam, rain and steam again: building steam opens both steam cells and moves on to rain
// by itself; a tap on another closed cell shrinks the rows below away first; the selected cell and
// owned cells do not react.
TEST_F(TipPopupOnLocalBackend, MovesOnToTheNextClosedParentAndSwitchesBranchesOnATap) {
    ReachMainScreen();
    SetHints({Hint("x", {"steam", "rain", "steam"}), Hint("steam", {"water", "fire"}),
              Hint("rain", {"air", "water"})});
    TipPopup& x = OpenTree("x");
    EXPECT_EQ(Rows(x), (std::vector<std::vector<std::string>>{
                           {"steam (closed) *", "rain (closed)", "steam (closed)"}, {"water", "fire"}}));
    Press(x, x.tipTextRow->createButton.Get());
    EXPECT_EQ(Rows(x), (std::vector<std::vector<std::string>>{{"steam", "rain (closed) *", "steam"},
                                                              {"air", "water"}}));
    EXPECT_EQ(Path(x), (std::vector<std::string>{"x", "rain"}));
    EXPECT_EQ(x.CreatedElements(), (std::vector<std::string>{"steam"}));
    EXPECT_EQ(State(x), "build");
    game.Tap(x.closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !game.Find("RootCanvas/Popups/TipPopup"); }, 5));

    // Steam is owned now.
    SetHints({Hint("y", {"rain", "cloud", "air"}), Hint("rain", {"air", "water"}),
              Hint("cloud", {"steam", "air"})});
    TipPopup& tree = OpenTree("y");
    EXPECT_EQ(Rows(tree), (std::vector<std::vector<std::string>>{{"rain (closed) *", "cloud (closed)", "air"},
                                                                 {"air", "water"}}));
    const std::size_t clicks = sound->Count(GeneralSoundTypes::GeneralButtonClick);
    TipParentRow& top = *tree.ParentRows()[0];
    TapCell(tree, *top.TipElements[2]); // owned: nothing
    EXPECT_EQ(sound->Count(GeneralSoundTypes::GeneralButtonClick), clicks);
    TapCell(tree, *top.TipElements[0]); // already selected: the click only
    EXPECT_EQ(sound->Count(GeneralSoundTypes::GeneralButtonClick), clicks + 1);
    EXPECT_EQ(Rows(tree).size(), 2u);

    Tap(top.TipElements[1]->button->Object());
    game.Step();
    ASSERT_TRUE(tree.IsChanging());
    EXPECT_EQ(Path(tree), (std::vector<std::string>{"y", "rain"})) << "popped once the rows below are gone";
    EXPECT_TRUE(game.RunUntil([&] { return !tree.IsChanging(); }, 10));
    game.Settle(0.5);
    EXPECT_EQ(Rows(tree), (std::vector<std::vector<std::string>>{{"rain (closed)", "cloud (closed) *", "air"},
                                                                 {"steam", "air"}}));
    EXPECT_EQ(Path(tree), (std::vector<std::string>{"y", "cloud"}));
    EXPECT_EQ(State(tree), "build");
    EXPECT_FLOAT_EQ(tree.ParentRows()[1]->canvasGroup->alpha, 1);
}

// A build that gives Nothing (the recipe the hint names makes nothing) leaves every row, the path and
// the create button as they were.
TEST_F(TipPopupOnLocalBackend, ANothingBuildChangesNothing) {
    ReachMainScreen();
    SetHints({Hint("cloud", {"steam", "air"}), Hint("steam", {"earth", "earth"})});
    TipPopup& popup = OpenTree("cloud");
    const int rows = HistoryCount();
    Press(popup, popup.tipTextRow->createButton.Get());
    EXPECT_EQ(HistoryCount(), rows + 1);
    EXPECT_EQ(Rows(popup),
              (std::vector<std::vector<std::string>>{{"steam (closed) *", "air"}, {"earth", "earth"}}));
    EXPECT_EQ(Path(popup), (std::vector<std::string>{"cloud", "steam"}));
    EXPECT_EQ(State(popup), "build");
    EXPECT_TRUE(popup.CreatedElements().empty());
}

// The descent stops once 101 elements are stacked.
TEST_F(TipPopupOnLocalBackend, TheDescentStopsAtOneHundredAndOneElements) {
    ReachMainScreen();
    std::vector<PlayerJson> chain;
    for (int i = 0; i < 120; ++i)
        chain.push_back(Hint("e" + std::to_string(i), {"e" + std::to_string(i + 1), "air"}));
    SetHints(chain);
    TipPopup& popup = OpenTree("e0");
    EXPECT_EQ(popup.Path().size(), TipPopup::MaxStackedElements);
    EXPECT_EQ(popup.Path().back()->Name, "e100");
    EXPECT_EQ(popup.ParentRows().size(), 100u);
}

// Building the top element of a tree opened with the continue flag offers the tree of the first
// locked progress achievement's element (its title after the first blank), closed; with none left
// the button only closes the tree.
TEST_F(TipPopupOnLocalBackend, TheContinueButtonOpensTheNextProgressTarget) {
    ReachMainScreen();
    SetHints({Hint("steam", {"water", "fire"})});
    achievements->list = {ProgressAchievement("Discover Steam", true),
                          ProgressAchievement("Discover Fire Ice", false)};
    for (const bool anyLeft : {true, false}) {
        SCOPED_TRACE(anyLeft);
        if (!anyLeft) {
            // Steam is owned now: a Duplicate, which goes first in the panel all the same.
            achievements->list.pop_back();
            game.Container().Resolve<ILastUsingElementsService>()->PushLastUsingElement("air");
        }
        auto steam = std::make_shared<Element>();
        steam->Name = "steam";
        game.Container().Resolve<PopupHub>()->OpenTipsPopup(steam, true);
        TipPopup& popup = Shown();
        EXPECT_FALSE(popup.tipTextRow->continueButton->Object().activeSelf());
        Press(popup, popup.tipTextRow->createButton.Get());
        EXPECT_EQ(State(popup), "You have created Steam!");
        EXPECT_EQ(FirstRecentlyUsed(), "steam");
        ASSERT_TRUE(popup.tipTextRow->continueButton->Object().activeInHierarchy());
        ObjectRef<TipPopup> first = &popup;
        Tap(popup.tipTextRow->continueButton->Object());
        ASSERT_TRUE(game.RunUntil([&] { return !first; }, 5));
        game.Settle(0.5);
        TipPopup* next = game.Find<TipPopup>("RootCanvas/Popups/TipPopup");
        if (!anyLeft) {
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->InitialElement()->Name, "Fire Ice");
        EXPECT_TRUE(next->InitialElement()->IsClosed);
        EXPECT_TRUE(next->ShowNextButton);
        game.Tap(next->closeButton->Object());
        ASSERT_TRUE(game.RunUntil([&] { return !game.Find("RootCanvas/Popups/TipPopup"); }, 5));
    }
}

// More charges from the backend fly the hint icons into the header's counter.
TEST_F(TipPopupOnLocalBackend, MoreChargesFlyIconsIntoTheCounter) {
    ClassicModeUIView& view = ReachMainScreen();
    TipCountView& counter = *view.tipCountView;
    RectTransform* home = counter.Transform().Parent();
    std::vector<std::pair<int, int>> changes;
    auto subscription = game.Container().Resolve<ITipService>()->TipCountChanged.Subscribe(
        [&](int from, int to) { changes.emplace_back(from, to); });
    ChangePlayer([](PlayerJson& p) { p["hint_charge_info"]["hint_charge_amount"] = 8; });
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{3, 8}}));
    EXPECT_EQ(counter.tipCountText->text, "8");
    EXPECT_NE(counter.Transform().Parent(), home) << "lifted while the icons fly";
    ChangePlayer([](PlayerJson& p) { p["hint_charge_info"]["hint_charge_amount"] = 8; });
    EXPECT_EQ(changes.size(), 1u) << "the same count raises nothing";
}

// The hints ad button: "+" and the reward's hint charges, and after a watched ad the new count; an ad
// whose reward brings no hint charge is not offered.
TEST(TipPopupAds, TheAdButtonOffersTheRewardsHintCharges) {
    using TestSupport::GameHarness;
    struct Case {
        const char* skuType;
        bool offered;
    };
    for (const Case c : {Case{"hint_charge", true}, Case{"gold", false}}) {
        SCOPED_TRACE(c.skuType);
        const nlohmann::json reward = {
            {"reward_source", "rewarded_ad"},
            {"reward_id", "rewarded_ad_hints"},
            {"skus", {{{"sku_id", "ad_hint"}, {"sku_type", c.skuType}, {"amount", 2}}}},
            {"many_collects", false}};
        const nlohmann::json model = {{"AndroidAdUnitId", "local-hints"},
                                      {"MaxCount", 5},
                                      {"Cooldown", "01:00:00"},
                                      {"signed_reward", reward}};
        TestSupport::TempDir folder;
        GameHarness::SignInBeforeStart(folder.Path() / "data", PlayerId);
        GameHarness game({.configJson = nlohmann::json{{DynamicAdsService::RewardedAdHintKey, model}}.dump(),
                          .withBackend = true,
                          .dataDir = folder.Path() / "data"});
        game.backend->SeedElements(PlayerId, 0);
        ASSERT_TRUE(TestSupport::LoadAsGuest(game));
        auto& mobileAds = *game.game->Platform().mobileAds;
        ASSERT_TRUE(game.RunUntil([&] { return mobileAds.IsInitialized(); }, 10));
        game.Advance(mobileAds.loadSeconds + 0.5);
        ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);

        auto open = game.Container().Resolve<PopupHub>()->OpenTipsPopup("cloud", false);
        ASSERT_TRUE(game.RunUntil([&] { return open.IsCompleted(); }, 10));
        open.Result();
        auto* popup = game.Find<TipPopup>("RootCanvas/Popups/TipPopup");
        ASSERT_NE(popup, nullptr);
        game.Settle(1);
        EXPECT_EQ(popup->watchAdsButton->Object().activeSelf(), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(popup->watchAdsButtonText->text, "+2");
        game.Tap(popup->watchAdsButton->Object());
        ASSERT_TRUE(game.RunUntil([&] { return popup->tipCountText->text == "5"; }, 15));
        EXPECT_EQ(popup->tipTextRow->amountText->text, "1");
    }
}
