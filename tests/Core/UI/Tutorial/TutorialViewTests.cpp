#include "Core/UI/Tutorial/TutorialFixture.h"

#include "Core/UI/Settings/SettingsPopup.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Service/Elements/IElementService.h"
#include "support/TempDir.h"

using namespace Platform;

using TutorialOnLocalBackend = TestSupport::TutorialFixture;

namespace {

// A player signed in before the start, owning `seeded` elements, whose walkthrough was offered.
struct SignedInPlayer {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    TestSupport::GameHarness game;

    explicit SignedInPlayer(int seeded) : game(Options(folder)) {
        game.backend->SeedElements(TestSupport::PlayerId, seeded);
    }
    static TestSupport::GameHarness::Options Options(TestSupport::TempDir& folder) {
        TestSupport::GameHarness::SignInBeforeStart(folder.Path() / "data", TestSupport::PlayerId);
        return {.withBackend = true, .dataDir = folder.Path() / "data"};
    }
    // The Air tile lifted into the walkthrough's text box, once there is one.
    ElementButton* LiftedAir() {
        ElementButton* air = nullptr;
        game.RunUntil(
            [&] {
                auto* box = game.Find("RootCanvas/TutorialView/TutorialContentView");
                air = box ? TestSupport::TutorialFixture::TileUnder(*box, "air") : nullptr;
                return air != nullptr;
            },
            2);
        return air;
    }
    // Loading, then the main screen; none when it does not show.
    ClassicModeUIView* MainScreen() {
        return TestSupport::LoadAsGuest(game) ? TestSupport::EnterMainScreen(game) : nullptr;
    }
};

} // namespace

// A skip in the first step ends the tile's wait at once: the Air tile is back on the panel as the
// first tile with its own tap, no arrow or finger is left, the skip is logged with its step, the run
// is not finished, and the overlay fades out and is destroyed.
TEST_F(TutorialOnLocalBackend, ASkipInTheFirstStepPutsTheTileBack) {
    TutorialView& overlay = StartAsNewPlayer();
    EXPECT_TRUE(TutorialView::IsRunning());
    EXPECT_EQ(Text(), TutorialView::Text1);
    ASSERT_NE(LiftedTile("air"), nullptr) << "the Air tile is lifted above the dimming";
    EXPECT_EQ(Pointers(), 2) << "the machine's arrow and the tile's finger";
    EXPECT_EQ(Count("tutorial_run"), 1);
    EXPECT_EQ(Parameter("tutorial_run", "first_time"), 1);

    Tap(LiftedTile("air")->Object());
    EXPECT_EQ(Desk().gridSlots->Elements().size(), 1u) << "the first tap puts Air into the machine";
    Tap(overlay.skipButton->Object());
    EXPECT_FALSE(TutorialView::IsRunning());
    EXPECT_EQ(Parameter("tutorial_skip", "step"), 1);
    ASSERT_TRUE(RunUntilClosed());

    ElementButton* air = PanelTile("air");
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(air->Transform().Parent(), &View().flexElementPanelView->Pages().at(0)->Transform());
    EXPECT_EQ(air->Transform().GetSiblingIndex(), 0);
    ASSERT_NE(PanelTile("water"), nullptr);
    EXPECT_EQ(air->ClickAction.target_type(), PanelTile("water")->ClickAction.target_type())
        << "the tile has the panel's own tap again";
    Tap(air->Object());
    EXPECT_EQ(Desk().gridSlots->Elements().size(), 2u) << "the tile has its ordinary tap again";
    ExpectScreenPutBack();
    EXPECT_EQ(Count("tutorial_skip"), 1);
    EXPECT_EQ(Count("tutorial_finished"), 0);
    EXPECT_EQ(game.Container().Resolve<PlayerPrefs>()->GetString("TutorialShowed"), "true");
}

// The first three steps on the real machine: two Air, the prepare button, then the result card stays
// with the machine and the new tile lifted until the text box's button closes it; the new tile does
// nothing while it is shown.
TEST_F(TutorialOnLocalBackend, TheMachineStepsKeepTheCardUntilTheTextBoxButton) {
    StartAsNewPlayer();
    PutTwoAir();
    EXPECT_EQ(Desk().gridSlots->Elements().size(), 2u) << "two Air in the machine";
    EXPECT_EQ(Desk().Transform().Parent(), &Box().Transform()) << "the machine is lifted";
    EXPECT_EQ(Text(), TutorialView::Text2);
    EXPECT_FALSE(Box().button->Object().activeSelf());

    Tap(Desk().prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return Overlay()->Step() == 3; }, 20));
    EXPECT_EQ(Text(), TutorialView::Text3);
    ASSERT_TRUE(Box().button->Object().activeInHierarchy());
    ElementButton* wind = LiftedTile("wind");
    ASSERT_NE(wind, nullptr) << "the result's tile is lifted";
    Tap(wind->Object());
    EXPECT_TRUE(Desk().gridSlots->Elements().empty()) << "the result's tile does nothing in this step";

    game.Advance(10);
    EXPECT_TRUE(Desk().resultScreen->IsShowing()) << "the card stays well beyond its usual 4 s";
    Tap(Box().button->Object());
    EXPECT_EQ(Overlay()->Step(), 4);
    EXPECT_TRUE(game.RunUntil([&] { return !Desk().resultScreen->IsShowing(); }, 2));
    EXPECT_EQ(Desk().Transform().Parent(), &View().Transform()) << "the machine is back on the main screen";
    ASSERT_NE(PanelTile("wind"), nullptr);
    EXPECT_NE(PanelTile("wind")->ClickAction, nullptr) << "the result's tile has its tap again";
}

// A combination that gives nothing ends the walkthrough as if skipped, without a skip being logged.
TEST_F(TutorialOnLocalBackend, NothingFromTheMachineEndsTheWalkthroughSilently) {
    StartAsNewPlayer();
    PutTwoAir();
    auto earth = game.Container().Resolve<IElementService>()->GetElement(std::string("earth"));
    Desk().gridSlots->Clear();
    Desk().AddElement(earth);
    Desk().AddElement(earth);
    Tap(Desk().prepareButton->Object());
    ASSERT_TRUE(RunUntilClosed(20));
    EXPECT_EQ(Count("tutorial_skip"), 0);
    EXPECT_EQ(Count("tutorial_finished"), 0);
    EXPECT_TRUE(game.game->Platform().crashlytics->Exceptions().empty());
    ExpectScreenPutBack();
}

// Skips in the machine's step and in the collection's 3 s wait end the walkthrough at once with the
// step logged; the machine's step gives the next real card its usual 4 s back.
TEST_F(TutorialOnLocalBackend, SkipsEndTheWaitUnderWayAndLogTheirStep) {
    StartAsNewPlayer();
    PutTwoAir();
    Skip();
    ASSERT_TRUE(RunUntilClosed());
    EXPECT_EQ(Parameter("tutorial_skip", "step"), 2);
    EXPECT_EQ(Desk().resultScreen->Delay, PreparingResultScreen::DefaultDelay);
    ExpectScreenPutBack();

    // A second run, from the same main screen, up to the collection's first look.
    auto replay = game.Container().Resolve<TutorialView>();
    replay->Run().Forget();
    game.Step();
    PutTwoAir();
    Tap(Desk().prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return Overlay()->Step() == 3; }, 20));
    Tap(Box().button->Object());
    ASSERT_TRUE(game.RunUntil([&] { return Overlay()->Step() == 4; }, 2));
    game.Advance(0.6); // the box moves to the toolbar
    Tap(View().collectionButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return Overlay()->Step() == 5; }, 2));
    EXPECT_EQ(View().collectionButton->Transform().Parent(), &View().Transform()) << "the button is back";
    game.Advance(1.5);
    Skip();
    EXPECT_EQ(Parameter("tutorial_skip", "step"), 5);
    ASSERT_TRUE(RunUntilClosed(1)) << "the 3 s wait ends at once";
    EXPECT_EQ(Count("tutorial_finished"), 0);
    ExpectScreenPutBack();
}

// A target that is not there fails its step like any other failure: reported to the crash reporter,
// not logged as finished, and the overlay closes as after an end.
TEST(TutorialTargets, AMissingTargetIsReportedAndTheRunIsNotFinished) {
    TestSupport::LogCapture log;
    TestSupport::GameHarness game(
        {.configJson = TestSupport::WalkthroughOn, .withBackend = true, .bindings = [](DiContainer& c) {
             c.Rebind<PreparingDeskView>().FromInstance(nullptr);
         }});
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/TutorialView") != nullptr; }, 10));
    ASSERT_TRUE(game.RunUntil([&] { return game.Find("RootCanvas/TutorialView") == nullptr; }, 3));
    const auto& reports = game.game->Platform().crashlytics->Exceptions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("machine"), std::string::npos) << reports[0];
    const auto& events = game.game->Platform().analytics->Events();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(),
                             [](const auto& e) { return e.name == "tutorial_finished"; }));
    EXPECT_FALSE(TutorialView::IsRunning());
    EXPECT_TRUE(game.Container().Resolve<ClassicModeUIView>()->Object().activeInHierarchy());
}

// Without "show_tutorial" a first launch stores the mark and runs nothing: the main view fades in.
TEST(TutorialStart, WithoutTheRemoteFlagAFirstLaunchStoresTheMarkAndRunsNothing) {
    TestSupport::GameHarness game({.withBackend = true});
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    EXPECT_EQ(game.Container().Resolve<PlayerPrefs>()->GetString("TutorialShowed"), "true");
    game.Advance(1);
    EXPECT_EQ(game.Find("RootCanvas/TutorialView"), nullptr);
    const auto& events = game.game->Platform().analytics->Events();
    EXPECT_TRUE(
        std::none_of(events.begin(), events.end(), [](const auto& e) { return e.name == "tutorial_run"; }));
}

// The next start of the same data folder runs no walkthrough; the settings' replay closes the popup
// and then runs one on a fresh overlay, logged as not the first time.
TEST_F(TutorialOnLocalBackend, AfterARestartOnlyTheSettingsReplayRunsItAndNotAsTheFirstTime) {
    StartAsNewPlayer();
    Skip();
    ASSERT_TRUE(RunUntilClosed());
    game.Restart();
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    game.Advance(1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Count("tutorial_run"), 0) << "the restart's analytics start empty";

    Tap(View().settingsButton->Object());
    SettingsPopup* settings = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] { return (settings = game.Find<SettingsPopup>("RootCanvas/Popups/SettingsPopup")); }, 2));
    game.Advance(0.3);
    Tap(settings->runTutorialButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return Overlay() != nullptr; }, 2));
    EXPECT_EQ(game.Find("RootCanvas/Popups/SettingsPopup"), nullptr) << "the popup closed first";
    EXPECT_EQ(Count("tutorial_run"), 1);
    EXPECT_EQ(Parameter("tutorial_run", "first_time"), 0);
    EXPECT_EQ(Overlay()->Step(), 1);
    EXPECT_TRUE(game.RunUntil([&] { return LiftedTile("air") != nullptr; }, 1));
}

// Started while the recently-used panel shows a later page (a replay from the settings, say), the
// walkthrough first turns the panel to its first page, where Air goes: the lifted tile is on screen.
TEST(TutorialStart, AWalkthroughStartedOnALaterPageLiftsAirFromTheFirstPage) {
    SignedInPlayer player(60);
    TestSupport::GameHarness& game = player.game;
    ClassicModeUIView* view = player.MainScreen();
    ASSERT_NE(view, nullptr);
    FlexElementPanelView& panel = *view->flexElementPanelView;
    for (int i = 0; i < 5; ++i)
        panel.AddRandomElements();
    ASSERT_GE(panel.PageCount(), 3);
    panel.horizontalScrollSnap->GoToPage(2, false);
    game.Advance(0.5);
    ASSERT_EQ(panel.CurrentPage(), 2);

    game.Container().Resolve<TutorialView>()->Run().Forget();
    ElementButton* air = player.LiftedAir();
    ASSERT_NE(air, nullptr);
    EXPECT_EQ(panel.CurrentPage(), 0);
    const Rect screen{0, 0, 1080, 1920};
    const Rect tile = air->Transform().WorldRect();
    EXPECT_TRUE(screen.Contains(tile.center())) << "the lifted tile is on screen";
}

// A replay finds the machine holding elements and the player short of energy: the walkthrough starts
// on an empty machine, and the combination the machine refuses ends it, not finished.
TEST(TutorialStart, AReplayStartsOnAnEmptyMachineAndARefusedCombinationEndsIt) {
    SignedInPlayer player(10);
    TestSupport::GameHarness& game = player.game;
    ClassicModeUIView* view = player.MainScreen();
    ASSERT_NE(view, nullptr);
    PreparingDeskView& desk = *view->preparingDeskView;
    auto elements = game.Container().Resolve<IElementService>();
    desk.AddElement(elements->GetElement(std::string("water")));
    desk.AddElement(elements->GetElement(std::string("fire")));
    ASSERT_EQ(desk.gridSlots->Elements().size(), 2u);
    game.backend->ModifyPlayer(TestSupport::PlayerId,
                               [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 0; });
    auto fetch = game.Container().Resolve<UserService>()->GetUser(true);
    ASSERT_TRUE(game.RunUntil([&] { return fetch.IsCompleted(); }, 10));

    auto run = game.Container().Resolve<TutorialView>()->Run();
    auto* overlay = game.Find<TutorialView>("RootCanvas/TutorialView");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(desk.gridSlots->Elements().empty()) << "the walkthrough starts on an empty machine";
    for (int i = 0; i < 2; ++i) {
        ElementButton* air = player.LiftedAir();
        ASSERT_NE(air, nullptr);
        game.Tap(air->Object());
        game.Step();
    }
    ASSERT_TRUE(game.RunUntil([&] { return overlay->Step() == 2; }, 2));
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return run.IsCompleted(); }, 10)) << "the refusal ends the walkthrough";
    EXPECT_FALSE(TutorialView::IsRunning());
    const auto& events = game.game->Platform().analytics->Events();
    EXPECT_TRUE(std::none_of(events.begin(), events.end(),
                             [](const auto& e) { return e.name == "tutorial_finished"; }));
}
