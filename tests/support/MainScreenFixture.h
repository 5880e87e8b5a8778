#pragma once
// The whole game against the local backend, signed in as one player, taken to the main screen, with
// helpers that tap elements of the recently-used panel into the machine and prepare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Core/UI/PreparingDesk/SpriteAnimation.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Service/History/IHistoryService.h"
#include "Service/User/UserService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace TestSupport {

inline constexpr const char* PlayerId = "main-screen-player";

// Runs the start screen to "Tap to continue", signing in as a guest and accepting the privacy policy
// when asked.
inline bool LoadAsGuest(GameHarness& game) {
    auto start = game.Container().Resolve<StartGameUIView>();
    return game.RunUntil(
        [&] {
            game.PlayAsGuest();
            return start->progressText->text == "Tap to continue";
        },
        120);
}

// Taps "Tap to continue" and waits until the main screen has faded in; none when it does not.
inline ClassicModeUIView* EnterMainScreen(GameHarness& game) {
    game.Tap(game.Container().Resolve<StartGameUIView>()->continueButton->Object());
    auto view = game.Container().Resolve<ClassicModeUIView>();
    const bool shown = game.RunUntil([&] {
        auto* group = view->Object().GetComponent<Platform::CanvasGroup>();
        return view->Object().activeInHierarchy() && group->alpha >= 1;
    });
    return shown ? view.get() : nullptr;
}

// A signed-in player's game (a new player's when `player` is empty) against the local backend that
// draws offscreen at the given size. Load runs the start screen to "Tap to continue" drawing nothing
// (software drawing of every frame is slow), then draws every frame, ten a second: tweens and waits
// run on frame time.
struct DrawnGame {
    DrawnGame(int width, int height, const std::string& player, const std::string& configJson = {})
        : width(width), height(height), renderer(Platform::SdlRenderer::Offscreen(width, height)) {
        if (!player.empty()) GameHarness::SignInBeforeStart(folder.Path() / "data", player);
        game = std::make_unique<GameHarness>(GameHarness::Options{.configJson = configJson,
                                                                  .withBackend = true,
                                                                  .dataDir = folder.Path() / "data",
                                                                  .renderer = renderer.get(),
                                                                  .screen = {float(width), float(height)}});
        if (!player.empty()) game->backend->SeedElements(player, 0);
        game->runtime.SetRenderer(&game->renderer);
    }
    bool Load() {
        if (!LoadAsGuest(*game)) return false;
        game->runtime.SetRenderer(renderer.get());
        game->runtime.SetTargetFrameRate(10);
        return true;
    }
    std::optional<Platform::ImageData> Capture() { return renderer->Capture({0, 0, width, height}); }

    int width;
    int height;
    std::unique_ptr<Platform::SdlRenderer> renderer;
    TempDir folder;
    std::unique_ptr<GameHarness> game;
};

class MainScreenFixture : public ::testing::Test {
protected:
    // `bindings` run after the installers, as GameHarness's do (a fake sound service, say);
    // `configJson` is the remote configuration beside the backend's address.
    explicit MainScreenFixture(std::function<void(Platform::DiContainer&)> bindings = {},
                               std::string configJson = {})
        : game({.configJson = std::move(configJson),
                .withBackend = true,
                .dataDir = SignedIn(folder),
                .bindings = std::move(bindings)}) {}

    LogCapture log;
    TempDir folder;
    GameHarness game;

    void SetUp() override { game.backend->SeedElements(PlayerId, 0); }

    // A data folder in which the player is signed in as a guest, as an earlier run leaves it.
    static std::filesystem::path SignedIn(TempDir& dir) {
        const auto path = dir.Path() / "data";
        GameHarness::SignInBeforeStart(path, PlayerId);
        return path;
    }
    // Changes the player's record on the backend and has the account fetch it.
    void ChangePlayer(const std::function<void(nlohmann::ordered_json&)>& change) {
        game.backend->ModifyPlayer(PlayerId, change);
        auto fetch = game.Container().Resolve<UserService>()->GetUser(true);
        EXPECT_TRUE(game.RunUntil([&] { return fetch.IsCompleted(); }, 10));
        fetch.Result();
    }

    // A press held past the long-press threshold, then released.
    void LongPress(const Platform::SceneObject& object) {
        const Platform::Vector2 at = object.Transform().WorldRect().center();
        game.input->PointerDown(at);
        game.Advance(0.6);
        game.input->PointerUp(at);
        game.Step();
    }

    void Tap(const Platform::SceneObject& object) {
        game.Tap(object);
        game.Step();
    }

    // Start, loading, "Tap to continue", then the main screen fully faded in.
    ClassicModeUIView& ReachMainScreen() {
        EXPECT_TRUE(LoadAsGuest(game));
        ClassicModeUIView* view = EnterMainScreen(game);
        EXPECT_NE(view, nullptr);
        return *view;
    }

    ElementButton* PanelTile(ClassicModeUIView& view, const std::string& name) {
        for (const auto& tile : view.flexElementPanelView->GetElements())
            if (tile && tile->GetElement() && tile->GetElement()->Name == name) return tile;
        return nullptr;
    }

    void Put(ClassicModeUIView& view, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            ElementButton* tile = PanelTile(view, name);
            ASSERT_NE(tile, nullptr) << name << " is not on the panel";
            game.Tap(tile->Object());
            game.Step();
        }
    }

    // Prepares and waits for the card; returns its word.
    std::string Prepare(ClassicModeUIView& view) {
        PreparingDeskView& desk = *view.preparingDeskView;
        game.Tap(desk.prepareButton->Object());
        EXPECT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
        // Popped in: the glow goes once the card is full size.
        EXPECT_TRUE(
            game.RunUntil([&] { return !desk.resultScreen->spriteAnimation->Object().activeSelf(); }, 2));
        return desk.resultScreen->resultText->text;
    }

    void WaitForIdle(ClassicModeUIView& view) {
        PreparingDeskView& desk = *view.preparingDeskView;
        EXPECT_TRUE(game.RunUntil(
            [&] {
                return !desk.IsPreparing() && !desk.IsShowingResult() && !desk.resultScreen->IsShowing() &&
                       desk.prepareButton->button->interactable;
            },
            10));
    }

    bool Logged(const std::string& event) {
        const auto& events = game.game->Platform().analytics->Events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }

    HistoryRow NewestRow() {
        return game.Container().Resolve<IHistoryService>()->GetElements(0, 0, {}).at(0);
    }
    int HistoryCount() { return game.Container().Resolve<IHistoryService>()->GetElementsCount({}); }
};

} // namespace TestSupport
