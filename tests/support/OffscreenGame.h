#pragma once
// The whole game against the local backend, drawn offscreen at a picture size, for the tests that
// compare screens with their reference pictures.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Platform/Render/SdlRenderer.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

namespace TestSupport {

struct PictureSize {
    int width;
    int height;
};

// "540x960": the suffix of a reference picture's name and of the test's.
inline std::string Suffix(const PictureSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

class OffscreenGame {
    TempDir _folder; // first in, last out: the game is gone before its data folder

public:
    // `player` is signed in as a guest; the backend runs, the game has not started loading.
    OffscreenGame(PictureSize size, const std::string& player)
        : renderer(Platform::SdlRenderer::Offscreen(size.width, size.height)), _size(size) {
        GameHarness::SignInBeforeStart(_folder.Path() / "data", player);
        game = std::make_unique<GameHarness>(
            GameHarness::Options{.withBackend = true,
                                 .dataDir = _folder.Path() / "data",
                                 .renderer = renderer.get(),
                                 .screen = {float(size.width), float(size.height)}});
    }

    // Loads without drawing (software drawing of every frame is slow), then draws from the main screen
    // on at 10 frames a second (tweens and waits run on frame time); none when it does not get there.
    ClassicModeUIView* EnterMainScreen() {
        game->runtime.SetRenderer(&game->renderer);
        if (!LoadAsGuest(*game)) return nullptr;
        game->runtime.SetRenderer(renderer.get());
        game->runtime.SetTargetFrameRate(10);
        return TestSupport::EnterMainScreen(*game);
    }
    std::optional<Platform::ImageData> Capture() {
        return renderer->Capture({0, 0, _size.width, _size.height});
    }

    std::unique_ptr<Platform::SdlRenderer> renderer;
    std::unique_ptr<GameHarness> game;

private:
    PictureSize _size;
};

} // namespace TestSupport
