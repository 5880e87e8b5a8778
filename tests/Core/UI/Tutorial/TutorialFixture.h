#pragma once
// The whole game against the local backend as a new player sees it: nobody signed in, the
// registration popup, guest, loading, "Tap to continue", then the walkthrough's overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/Tutorial/ArrowView.h"
#include "Core/UI/Tutorial/FingerView.h"
#include "Core/UI/Tutorial/TutorialContentView.h"
#include "Core/UI/Tutorial/TutorialView.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/MainScreenFixture.h"

namespace TestSupport {

inline constexpr const char* WalkthroughOn = R"({"show_tutorial": true})";

class TutorialFixture : public ::testing::Test {
public:
    LogCapture log;
    GameHarness game{{.configJson = WalkthroughOn, .withBackend = true}};

    TutorialView* Overlay() { return game.Find<TutorialView>("RootCanvas/TutorialView"); }
    ClassicModeUIView& View() { return *game.Container().Resolve<ClassicModeUIView>(); }
    PreparingDeskView& Desk() { return *View().preparingDeskView; }
    TutorialContentView& Box() { return *Overlay()->tutorialContentView; }
    std::string Text() { return Box().textControl->text; }

    // Sign-in as a guest, loading, "Tap to continue": the overlay with its first text.
    TutorialView& StartAsNewPlayer() {
        EXPECT_TRUE(LoadAsGuest(game));
        game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
        EXPECT_TRUE(game.RunUntil([&] { return Overlay() && Overlay()->Step() == 1; }, 10)) << game.Dump();
        game.Advance(0.6); // the text has faded in
        return *Overlay();
    }
    // The first tile showing `name` under `root`.
    static ElementButton* TileUnder(Platform::SceneObject& root, const std::string& name) {
        for (ElementButton* tile : root.GetComponentsInChildren<ElementButton>())
            if (tile->GetElement() && tile->GetElement()->Name == name) return tile;
        return nullptr;
    }
    ElementButton* LiftedTile(const std::string& name) { return TileUnder(Box().Object(), name); }
    ElementButton* PanelTile(const std::string& name) {
        for (ElementButton* tile : View().flexElementPanelView->GetElements())
            if (tile->GetElement() && tile->GetElement()->Name == name) return tile;
        return nullptr;
    }
    void Tap(const Platform::SceneObject& object) {
        game.Tap(object);
        game.Step();
    }
    // Taps the lifted Air tile twice: step 2 begins.
    void PutTwoAir() {
        for (int i = 0; i < 2; ++i) {
            ElementButton* air = LiftedTile("air");
            ASSERT_NE(air, nullptr) << game.Dump();
            Tap(air->Object());
        }
        ASSERT_TRUE(game.RunUntil([&] { return Overlay()->Step() == 2; }, 2));
    }
    void Skip() { Tap(Overlay()->skipButton->Object()); }
    // Until the overlay has faded out and is gone.
    bool RunUntilClosed(double seconds = 3) {
        return game.RunUntil([&] { return Overlay() == nullptr; }, seconds);
    }

    int Count(const std::string& event) {
        const auto& events = game.game->Platform().analytics->Events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == event; }));
    }
    // The integer parameter of the last such event; -1 when there is none.
    std::int64_t Parameter(const std::string& event, const std::string& parameter) {
        const auto& events = game.game->Platform().analytics->Events();
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->name == event)
                for (const auto& p : e->parameters)
                    if (p.name == parameter) return std::get<std::int64_t>(p.value);
        return -1;
    }
    int Pointers() {
        auto& scene = game.runtime.GetScene();
        int count = 0;
        for (auto& root : scene.Roots())
            count += static_cast<int>(root->GetComponentsInChildren<ArrowView>(true).size() +
                                      root->GetComponentsInChildren<FingerView>(true).size());
        return count;
    }
    // After any end: the machine is the main view's first child, nothing points anywhere, and no
    // walkthrough is said to run.
    void ExpectScreenPutBack() {
        EXPECT_EQ(Desk().Transform().Parent(), &View().Transform());
        EXPECT_EQ(Desk().Transform().GetSiblingIndex(), 0);
        EXPECT_EQ(Pointers(), 0);
        EXPECT_FALSE(TutorialView::IsRunning());
    }
};

} // namespace TestSupport
