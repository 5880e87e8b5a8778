// The start screen drawn offscreen, as a headless run draws it (SDL's offscreen video driver), at the
// half-scale and the full reference size, beside the floor: the same renderer copying as many
// full-screen textures as the start screen has full-screen layers. The screen is caught mid-loading,
// when every layer shows (background, glow, emblem, dark overlay, counter, tips and bar) and its tints
// stand still, and waiting for a tap, when the glow and the overlay flicker and their tints change
// every frame. CPU time is the whole process's, so a renderer drawing on other threads counts in full.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "Core/Views/RootCanvas.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Render/SdlWindow.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/UIContext.h"
#include "Service/Config/CommonConfigService.h"

using namespace Platform;

namespace {

// The background, the glow (most of the screen) and the dark overlay; the tap area is clear and
// not drawn.
constexpr int FullScreenLayers = 3;

std::unique_ptr<SdlWindow> OffscreenWindow(int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.headless = true;
    settings.resizable = false;
    return SdlWindow::Create(settings);
}

std::filesystem::path PrefsFile() {
    return std::filesystem::temp_directory_path() /
           ("start-screen-bench-" + std::to_string(getpid()) + ".sqlite");
}

// The start screen from its template under the root canvas, with nothing to load from.
struct StartScreen {
    std::unique_ptr<SdlWindow> window;
    Runtime runtime;
    DiContainer container;
    std::filesystem::path prefsFile = PrefsFile();
    StartGameUIView* view = nullptr;

    StartScreen(int width, int height)
        : window(OffscreenWindow(width, height)),
          runtime({static_cast<float>(width), static_cast<float>(height)},
                  window ? &window->Renderer() : nullptr) {
        if (!window) return;
        UIContext::Install(runtime);
        SceneTweens::Install(runtime);
        auto prefs = std::make_shared<PlayerPrefs>(prefsFile);
        container.Bind<CommonConfigService>().FromInstance(
            std::make_shared<CommonConfigService>(nullptr, prefs));
        container.Bind<PlayerPrefs>().FromInstance(prefs);
        container.Start();
        auto* root =
            InstantiateTemplate<RootCanvas>(RootCanvas::MakeTemplate(runtime.GetScene()), nullptr, container);
        view = InstantiateTemplate<StartGameUIView>(StartGameUIView::MakeTemplate(), root->ContentParent(),
                                                    container);
        view->SetRandomSeed(1);
        auto progress = view->ReportProgress(0.5f, "Elements");
        runtime.Advance(1);
    }
    ~StartScreen() {
        std::error_code ignored;
        std::filesystem::remove(prefsFile, ignored);
    }
};

void StartScreenFrame(benchmark::State& state, bool waiting) {
    StartScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.view) {
        state.SkipWithError("no offscreen window");
        return;
    }
    CancellationTokenSource flicker;
    if (waiting) screen.view->ShowAnimations(flicker.Token());
    for (auto _ : state)
        screen.runtime.Advance(1.0 / 60);
    flicker.Cancel();
}

void StartScreenLoading(benchmark::State& state) {
    StartScreenFrame(state, false);
}

void StartScreenWaiting(benchmark::State& state) {
    StartScreenFrame(state, true);
}

void FullScreenCopies(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    auto window = OffscreenWindow(width, height);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    IRenderer& renderer = window->Renderer();
    // Translucent, so each copy blends as a layer does.
    ImageData image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 128)};
    const auto texture = renderer.CreateTexture(image);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Quad screen{{{0, 0}, {0, h}, {w, h}, {w, 0}}};
    for (auto _ : state) {
        renderer.BeginFrame(Color::Black());
        for (int i = 0; i < FullScreenLayers; ++i)
            renderer.DrawTexture(*texture, {0, 0, 1, 1}, screen, Color::White());
        renderer.EndFrame();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

} // namespace

BENCHMARK(FullScreenCopies)->Apply(Sizes);
BENCHMARK(StartScreenLoading)->Apply(Sizes);
BENCHMARK(StartScreenWaiting)->Apply(Sizes);
