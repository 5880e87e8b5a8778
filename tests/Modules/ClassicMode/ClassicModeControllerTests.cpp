#include <gtest/gtest.h>

#include "Core/UI/Shop/ShopPopup.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/UI/CanvasGroup.h"
#include "Service/App/StartSteps.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

struct ToolbarOnLocalBackend : TestSupport::MainScreenFixture {
    void SetEnergy(int energy) {
        ChangePlayer([energy](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = energy; });
    }
};

} // namespace

// The energy button opens the not-enough-energy popup below 10 energy and the shop's energy page
// from 10 on; the shop and gold buttons open the shop on their tabs. The popups that are not built
// yet log their opening. (The collection and search buttons are the collection's tests'.)
TEST_F(ToolbarOnLocalBackend, EnergyAndTheOtherToolbarButtonsFollowTheirRules) {
    ClassicModeUIView& view = ReachMainScreen();
    const auto shopOn = [&](Button* button, const std::string& tab) {
        Tap(button->Object());
        EXPECT_TRUE(game.RunUntil(
            [&] {
                auto* shop = game.Find<ShopPopup>("RootCanvas/Popups/ShopPopup");
                return shop && shop->CurrentCategory() == tab;
            },
            10))
            << tab;
        game.Tap("RootCanvas/Popups/ShopPopup/Panel/CloseButton");
        EXPECT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/ShopPopup") == nullptr; }, 2));
    };
    SetEnergy(9);
    Tap(view.energyButton->Object());
    EXPECT_TRUE(log.Contains("NotEnoughEnergyPopup is not built yet"));
    game.Advance(0.5);
    EXPECT_EQ(game.Find("RootCanvas/Popups/ShopPopup"), nullptr);
    SetEnergy(10);
    shopOn(view.energyButton.Get(), "energy");
    shopOn(view.shopButton.Get(), "combo");
    shopOn(view.goldButton.Get(), "gold");

    struct Case {
        Button* button;
        const char* logged;
    };
    for (const Case& c : {Case{view.achievementsButton.Get(), "AchievementsPopup (event)"},
                          Case{view.userProgressButton.Get(), "UserProfilePopup"},
                          Case{view.blueprintsButton.Get(), "BlueprintsPopup"}}) {
        Tap(c.button->Object());
        EXPECT_TRUE(log.Contains(std::string(c.logged) + " is not built yet")) << c.logged;
    }

    // The history and settings buttons open their popups, last: they lie over the toolbar.
    Tap(view.historyButton->Object());
    EXPECT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/HistoryPopup") != nullptr; }, 1));
    game.Tap("RootCanvas/Popups/HistoryPopup/Panel/CloseButton");
    EXPECT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/HistoryPopup") == nullptr; }, 2));
    Tap(view.settingsButton->Object());
    EXPECT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/Popups/SettingsPopup") != nullptr; }, 1));
}

// A first launch (nobody signed in: the registration popup is shown) stores "TutorialShowed" and, the
// tutorial not being built, fades the main view in; a later launch leaves the mark alone.
TEST(FirstLaunchOnLocalBackend, MarksTheTutorialAsOffered) {
    TestSupport::GameHarness game({.withBackend = true});
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    EXPECT_FALSE(game.Container().Resolve<PlayerPrefs>()->HasKey("TutorialShowed"));
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    EXPECT_EQ(game.Container().Resolve<PlayerPrefs>()->GetString("TutorialShowed"), "true");
}

// The main screen runs the steps the areas registered, in their order: the awaited server-driven
// popups before the view shows, the rest after it; a failing awaited step is logged and the flow goes
// on, and a started one does not hold the flow.
TEST(MainScreenStartOnLocalBackend, RunsTheRegisteredStepsAroundTheFadeIn) {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    GameHarness::SignInBeforeStart(folder.Path() / "data", TestSupport::PlayerId);
    std::vector<std::string> ran;
    CompletionSource<bool> bonus; // the daily bonus never ends in this test
    auto shown = [](DiContainer& c) {
        auto view = c.Resolve<ClassicModeUIView>();
        return view->Object().activeInHierarchy() && view->Object().GetComponent<CanvasGroup>()->alpha >= 1;
    };
    GameHarness game(
        {.withBackend = true, .dataDir = folder.Path() / "data", .bindings = [&](DiContainer& c) {
             auto& steps = StartSteps::Of(c);
             const auto record = [&](MainScreenStart start, std::string name, bool fail) {
                 steps.Add(start, [&, name, fail](DiContainer& container, const StartSteps::Report&) {
                     ran.push_back(name + (shown(container) ? " (shown)" : ""));
                     if (fail) throw std::runtime_error("no offers today");
                     return CompletedTask();
                 });
             };
             record(MainScreenStart::Rewards, "rewards", false);
             record(MainScreenStart::InformativePopups, "informative", false);
             record(MainScreenStart::PersonalOffers, "offers", true);
             steps.Add(MainScreenStart::DailyBonus, [&](DiContainer&, const StartSteps::Report&) -> Task<> {
                 ran.push_back("bonus");
                 co_await bonus.GetTask();
             });
         }});
    game.backend->SeedElements(TestSupport::PlayerId, 0);
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    game.Advance(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"offers", "informative", "rewards (shown)", "bonus"}));
    EXPECT_TRUE(log.Contains("PersonalOffers failed"));
}
