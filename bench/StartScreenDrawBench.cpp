// The screens drawn offscreen, as a headless run draws them (SDL's offscreen video driver), at the
// half-scale and the full reference size, each beside its floor: the same renderer copying as many
// translucent full-screen textures as the screen has full-screen layers. CPU time is the whole
// process's, so a renderer drawing on other threads counts in full.
//
// The start screen is caught mid-loading, when every layer shows (background, glow, emblem, dark
// overlay, counter, tips and bar) and its tints stand still, and waiting for a tap, when the glow and
// the overlay flicker and their tints change every frame. The main screen, the collection and the
// history are the whole game signed in against the in-process local backend: the main screen with
// both panels full (120 names in the recently used one, ten pinned slots, one a group of 25), the
// collection and the history (30 rows) over it, at rest and scrolling. Each of these frames is drawn
// in full; the idle main screen is drawn as the game runs it, skipping frames that change nothing,
// and its "core" counter is its processor time at 60 frames a second as a share of one core.
//
// The openings (entering the main screen, with and without the walkthrough, opening the collection,
// the element card, the history and the settings) each report their slowest frame in wall time,
// drawing included ("slowest_ms"), from the tap until the screen has faded in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/Views/RootCanvas.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Render/FrameSignature.h"
#include "Platform/Render/SdlWindow.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIContext.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Elements/IElementService.h"
#include "Service/History/IHistoryService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

// The start screen's full-screen layers: the background, the glow (most of the screen) and the dark
// overlay; the tap area is clear and not drawn.
constexpr int StartScreenLayers = 3;
// The main screen's: its background. A popup over it adds the dimming and its own panel.
constexpr int MainScreenLayers = 1;
constexpr int PopupLayers = MainScreenLayers + 2;

// Counts a frame's draw calls that cover most of the screen, its full-screen layers, and the area all
// its calls cover, in screens.
class LayerCounter final : public IRenderer {
public:
    explicit LayerCounter(IRenderer& target) : _target(target) {}
    int layers = 0;
    double coverage = 0;
    int Width() const override { return _target.Width(); }
    int Height() const override { return _target.Height(); }
    void BeginFrame(Color) override {
        layers = 0;
        coverage = 0;
    }
    void FillQuad(const Quad& quad, Color) override { Count(quad); }
    void DrawTexture(const Texture&, const Rect&, const Quad& quad, Color) override { Count(quad); }
    void DrawTriangles(const std::vector<Vertex>&, const Texture*) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    void EndFrame() override {}
    std::shared_ptr<Texture> CreateTexture(const ImageData& image) override {
        return _target.CreateTexture(image);
    }
    std::shared_ptr<Texture> RenderText(const std::string& utf8, const TextStyle& style) override {
        return _target.RenderText(utf8, style);
    }
    Vector2 MeasureText(const std::string& utf8, const TextStyle& style) override {
        return _target.MeasureText(utf8, style);
    }
    std::optional<ImageData> Capture(const RectInt& rect) override { return _target.Capture(rect); }

private:
    void Count(const Quad& quad) {
        const float w = std::abs(quad.corners[3].x - quad.corners[0].x);
        const float h = std::abs(quad.corners[1].y - quad.corners[0].y);
        const float screen = static_cast<float>(Width() * Height());
        if (w * h >= 0.8f * screen) ++layers;
        coverage += w * h / screen;
    }
    IRenderer& _target;
};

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
    const int layers = static_cast<int>(state.range(2));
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
        for (int i = 0; i < layers; ++i)
            renderer.DrawTexture(*texture, {0, 0, 1, 1}, screen, Color::White());
        renderer.EndFrame();
    }
}

constexpr const char* Player = "draw-bench-player";
constexpr int PanelNames = 120;
constexpr int GroupSize = 25;
constexpr int HistoryRows = 30;

// The whole game drawing offscreen, signed in, on its main screen with both panels full.
struct MainScreen {
    std::unique_ptr<SdlWindow> window;
    TestSupport::TempDir folder;
    std::unique_ptr<TestSupport::GameHarness> game;
    ClassicModeUIView* view = nullptr;

    // Up to "Tap to continue" only when `enter` is off; configJson as the remote configuration.
    MainScreen(int width, int height, bool enter = true, const std::string& configJson = {})
        : window(OffscreenWindow(width, height)) {
        if (!window) return;
        Log::Logger()->set_level(spdlog::level::off);
        const auto data = folder.Path() / "data";
        TestSupport::GameHarness::SignInBeforeStart(data, Player);
        game = std::make_unique<TestSupport::GameHarness>(
            TestSupport::GameHarness::Options{.configJson = configJson,
                                              .withBackend = true,
                                              .dataDir = data,
                                              .renderer = &window->Renderer(),
                                              .screen = {float(width), float(height)}});
        game->backend->SeedElements(Player, PanelNames + 10);
        game->runtime.SetRenderer(&game->renderer); // loading draws nothing
        if (!TestSupport::LoadAsGuest(*game)) return;
        game->runtime.SetRenderer(&window->Renderer());
        if (!enter) return;
        view = TestSupport::EnterMainScreen(*game);
        if (!view) return;
        auto elements = game->Container().Resolve<IElementService>();
        const auto owned = elements->GetElements(0, elements->GetElementsCount({}) - 1, {});
        const auto nth = [&](int i) { return owned[static_cast<std::size_t>(i) % owned.size()]; };
        for (int i = 0; i < PanelNames; ++i)
            view->flexElementPanelView->AddElement(nth(i));
        FixedElementsView& fixed = *view->fixedElementsView;
        for (int slot = 0; slot < FixedElementsView::SlotCount; ++slot)
            if (FixedElementSlot* s = fixed.Slot(slot)) s->SetElement(nth(slot));
        if (FixedElementSlot* group = fixed.Slot(0)) {
            group->CreateGroup();
            for (int i = 1; i < GroupSize; ++i)
                group->SetElement(nth(10 + i));
        }
        game->Settle(3); // the icons arrive, the animations end
    }
    bool Ready(benchmark::State& state) const {
        if (view) return true;
        state.SkipWithError(window ? "the main screen was not reached" : "no offscreen window");
        return false;
    }
    void Frame() { game->runtime.Advance(1.0 / 60); }

    // Frames until `done` holds (10 s at most); the wall time of the slowest, answers from the
    // backend waited for outside the frames; none when it never held.
    std::optional<double> SlowestFrameUntil(const std::function<bool()>& done) {
        auto& http = *game->game->Platform().http;
        double slowest = 0;
        for (int frame = 0; frame < 600; ++frame) {
            if (done()) return slowest;
            if (http.InFlight() > 0) http.WaitForActivity(std::chrono::milliseconds(20));
            const auto start = std::chrono::steady_clock::now();
            Frame();
            slowest = std::max(
                slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return std::nullopt;
    }

    // Opens a popup with a tap on the button and waits until it has faded in and its icons came.
    template <class TPopup> TPopup* Open(Button* button, const std::string& path) {
        if (!button) return nullptr;
        game->Tap(button->Object());
        TPopup* popup = nullptr;
        const bool shown = game->RunUntil([&] {
            popup = game->template Find<TPopup>(path);
            return popup && popup->canvasGroup && popup->canvasGroup->alpha >= 1;
        });
        game->Settle(2);
        return shown ? popup : nullptr;
    }
};

// Moves the list by `step` units a frame, turning at either end.
struct Scroller {
    ScrollRect* scroll = nullptr;
    float step = 24;
    float position = 1;
    float direction = -1;

    void Next() {
        RectTransform* content = scroll->content();
        RectTransform* viewport = scroll->viewport();
        const float extra = content && viewport ? content->rect().height - viewport->rect().height : 0;
        if (extra <= 0) return;
        position += direction * step / extra;
        if (position <= 0 || position >= 1) {
            position = std::clamp(position, 0.f, 1.f);
            direction = -direction;
        }
        scroll->SetVerticalNormalizedPosition(position);
    }
};

void Frames(benchmark::State& state, MainScreen& screen, ScrollRect* scroll = nullptr) {
    Runtime& runtime = screen.game->runtime;
    LayerCounter counter(*runtime.Renderer());
    runtime.SetRenderer(&counter);
    screen.Frame();
    runtime.SetRenderer(&screen.window->Renderer());
    state.counters["layers"] = counter.layers;
    state.counters["coverage"] = counter.coverage;
    Scroller scroller{scroll};
    for (auto _ : state) {
        if (scroll) scroller.Next();
        screen.Frame();
    }
}

void MainScreenFrame(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    Frames(state, screen);
}

// As the game runs it: frames that change nothing are not drawn.
void MainScreenIdle(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    auto skipper = std::make_shared<UnchangedFrameSkipper>();
    screen.game->runtime.SetService(skipper);
    screen.Frame();
    const auto drawnBefore = skipper->DrawnFrames();
    Frames(state, screen);
    state.counters["drawn"] = benchmark::Counter(static_cast<double>(skipper->DrawnFrames() - drawnBefore),
                                                 benchmark::Counter::kAvgIterations);
    // Processor time per frame times 60: the share of a core at 60 frames a second.
    state.counters["core"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CollectionFrame(benchmark::State& state, bool scrolling) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    auto* popup = screen.Open<CollectionPopup>(screen.view->collectionButton.Get(),
                                               "RootCanvas/Popups/CollectionPopup");
    if (!popup) return state.SkipWithError("the collection did not open");
    Frames(state, screen, scrolling ? popup->collectionScrollRect.Get() : nullptr);
}

void CollectionAtRest(benchmark::State& state) {
    CollectionFrame(state, false);
}

void CollectionScrolling(benchmark::State& state) {
    CollectionFrame(state, true);
}

void HistoryFrame(benchmark::State& state, bool scrolling) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    auto history = screen.game->Container().Resolve<IHistoryService>();
    auto elements = screen.game->Container().Resolve<IElementService>();
    const auto owned = elements->GetElements(0, 3, {});
    for (int i = 0; i < HistoryRows; ++i) {
        const std::vector<std::shared_ptr<Element>> used(owned.begin(), owned.begin() + 2 + i % 3);
        history->AddHistoryRow(used, owned.back()->Name, PreparationStatus::Successful);
    }
    auto* popup =
        screen.Open<HistoryPopup>(screen.view->historyButton.Get(), "RootCanvas/Popups/HistoryPopup");
    if (!popup) return state.SkipWithError("the history did not open");
    ScrollRect* scroll = popup->Object().GetComponentInChildren<ScrollRect>();
    Frames(state, screen, scrolling ? scroll : nullptr);
}

void HistoryAtRest(benchmark::State& state) {
    HistoryFrame(state, false);
}

void HistoryScrolling(benchmark::State& state) {
    HistoryFrame(state, true);
}

bool FadedIn(BasePopup* popup) {
    return popup && popup->canvasGroup && popup->canvasGroup->alpha >= 1;
}

// One opening per iteration; "slowest_ms" is the slowest frame of them all.
void Opening(benchmark::State& state, MainScreen& screen, const std::function<void()>& open,
             const std::function<bool()>& shown, const std::function<void()>& close = {}) {
    double slowest = 0;
    for (auto _ : state) {
        open();
        const auto frame = screen.SlowestFrameUntil(shown);
        if (!frame) return state.SkipWithError("it did not open");
        slowest = std::max(slowest, *frame);
        state.PauseTiming();
        if (close) close();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

void EnterMainScreen(benchmark::State& state, const std::string& configJson, const char* shownPath) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, configJson);
    if (!screen.game) return state.SkipWithError("no offscreen window");
    auto start = screen.game->Container().Resolve<StartGameUIView>();
    auto view = screen.game->Container().Resolve<ClassicModeUIView>();
    Opening(
        state, screen, [&] { screen.game->Tap(start->continueButton->Object()); },
        [&] {
            // The walkthrough shows the main screen itself, step by step.
            if (shownPath) return screen.game->Find(shownPath) != nullptr;
            auto* group = view->Object().GetComponent<CanvasGroup>();
            return view->Object().activeInHierarchy() && group->alpha >= 1;
        });
}

void OpeningMainScreen(benchmark::State& state) {
    EnterMainScreen(state, {}, nullptr);
}

void OpeningWalkthrough(benchmark::State& state) {
    EnterMainScreen(state, R"({"show_tutorial": true})", "RootCanvas/TutorialView");
}

// A popup opened by a tap (on a button of the main screen, say), closed by its close button between
// iterations.
template <class TPopup>
void OpeningPopup(benchmark::State& state, MainScreen& screen, const std::function<Button*()>& button,
                  const std::string& path) {
    auto& game = *screen.game;
    const auto popup = [&] { return game.template Find<TPopup>(path); };
    Opening(
        state, screen, [&] { game.Tap(button()->Object()); }, [&] { return FadedIn(popup()); },
        [&] {
            if (TPopup* open = popup(); open && open->closeButton) game.Tap(open->closeButton->Object());
            game.RunUntil([&] { return popup() == nullptr; }, 2);
        });
}

void OpeningCollection(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    OpeningPopup<CollectionPopup>(
        state, screen, [&] { return screen.view->collectionButton.Get(); },
        "RootCanvas/Popups/CollectionPopup");
}

void OpeningHistory(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    OpeningPopup<HistoryPopup>(
        state, screen, [&] { return screen.view->historyButton.Get(); }, "RootCanvas/Popups/HistoryPopup");
}

void OpeningSettings(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    OpeningPopup<SettingsPopup>(
        state, screen, [&] { return screen.view->settingsButton.Get(); }, "RootCanvas/Popups/SettingsPopup");
}

// The card of the collection's first row, over the collection.
void OpeningElementCard(benchmark::State& state) {
    MainScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.Ready(state)) return;
    auto* collection = screen.Open<CollectionPopup>(screen.view->collectionButton.Get(),
                                                    "RootCanvas/Popups/CollectionPopup");
    if (!collection || collection->collectionDataProvider->Rows().empty())
        return state.SkipWithError("the collection did not open");
    OpeningPopup<ElementItemPopup>(
        state, screen,
        [&] { return collection->collectionDataProvider->Rows().front()->showElementInfoButton.Get(); },
        "RootCanvas/Popups/ElementItemPopup");
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

void Floors(benchmark::internal::Benchmark* b) {
    static_assert(PopupLayers == StartScreenLayers, "one floor serves both");
    for (const int layers : {MainScreenLayers, PopupLayers})
        for (const int width : {540, 1080})
            b->Args({width, width * 16 / 9, layers});
    b->ArgNames({"w", "h", "layers"})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}

} // namespace

BENCHMARK(FullScreenCopies)->Apply(Floors);
BENCHMARK(StartScreenLoading)->Apply(Sizes);
BENCHMARK(StartScreenWaiting)->Apply(Sizes);
BENCHMARK(MainScreenFrame)->Apply(Sizes);
BENCHMARK(MainScreenIdle)->Apply(Sizes);
BENCHMARK(CollectionAtRest)->Apply(Sizes);
BENCHMARK(CollectionScrolling)->Apply(Sizes);
BENCHMARK(HistoryAtRest)->Apply(Sizes);
BENCHMARK(HistoryScrolling)->Apply(Sizes);
BENCHMARK(OpeningMainScreen)->Apply(Sizes)->Iterations(1);
BENCHMARK(OpeningWalkthrough)->Apply(Sizes)->Iterations(1);
BENCHMARK(OpeningCollection)->Apply(Sizes)->Iterations(5);
BENCHMARK(OpeningElementCard)->Apply(Sizes)->Iterations(5);
BENCHMARK(OpeningHistory)->Apply(Sizes)->Iterations(5);
BENCHMARK(OpeningSettings)->Apply(Sizes)->Iterations(5);
