/*
 * Opens the window, builds the runtime and the game on top of it, and drives the frame loop. Each
 * turn translates the window's events into runtime signals and input events, runs one frame with
 * the time since the previous one, and then sleeps off what is left of the frame's time. The loop
 * ends on a quit request or at the limit from the options; after that the quit event is raised and
 * a screenshot is taken if a path was given.
 */
#include "Startup/GameHost.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <ctime>
#include <iostream>

#include "Platform/Log/Log.h"
#include "Platform/Render/FrameSignature.h"
#include "Platform/Render/Png.h"
#include "Platform/Render/SdlWindow.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/InputEvent.h"
#include "Startup/GameContext.h"

using namespace Platform;

namespace {

// The window counts the mouse as pointer 0 and fingers from 1; the input system uses a negative id
// for the mouse and counts fingers from 0.
int InputPointerId(int windowPointerId) {
    // Window ids 1 and 2 become fingers 0 and 1; id 0 becomes the mouse id.
    return windowPointerId == 0 ? InputEvent::MousePointerId : windowPointerId - 1;
}

// Keys outside this list give nullopt, and Dispatch then enqueues nothing for them.
std::optional<KeyCode> InputKey(Key key) {
    switch (key) {
    case Key::Backspace:
        return KeyCode::Backspace;
    case Key::Delete:
        return KeyCode::Delete;
    case Key::Enter:
        return KeyCode::Return;
    case Key::Escape:
        return KeyCode::Escape;
    case Key::Tab:
        return KeyCode::Tab;
    case Key::Left:
        return KeyCode::Left;
    case Key::Right:
        return KeyCode::Right;
    case Key::Up:
        return KeyCode::Up;
    case Key::Down:
        return KeyCode::Down;
    case Key::Home:
        return KeyCode::Home;
    case Key::End:
        return KeyCode::End;
    default:
        return std::nullopt;
    }
}

void Dispatch(const WindowEvent& event, Runtime& runtime, InputSystem& input,
              UnchangedFrameSkipper& skipper) {
    // The chain has no final else, so an event type without a branch is dropped silently and does
    // not stop the build.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, QuitEvent>) {
                runtime.RequestQuit();
            } else if constexpr (std::is_same_v<E, FocusEvent>) {
                runtime.Raise(e.focused ? ApplicationEvent::Focus : ApplicationEvent::FocusLost);
            } else if constexpr (std::is_same_v<E, MinimizeEvent>) {
                runtime.Raise(e.minimized ? ApplicationEvent::Pause : ApplicationEvent::Resume);
            } else if constexpr (std::is_same_v<E, ResizeEvent>) {
                runtime.GetScene().SetScreenSize({static_cast<float>(e.width), static_cast<float>(e.height)});
                skipper.RequestRedraw();
            } else if constexpr (std::is_same_v<E, ExposeEvent>) {
                skipper.RequestRedraw();
            } else if constexpr (std::is_same_v<E, PointerEvent>) {
                const int id = InputPointerId(e.pointerId);
                switch (e.phase) {
                case PointerPhase::Down:
                    input.Enqueue(InputEvent::Down(e.position, id));
                    break;
                case PointerPhase::Up:
                    input.Enqueue(InputEvent::Up(e.position, id));
                    break;
                case PointerPhase::Move:
                    input.Enqueue(InputEvent::Move(e.position, id));
                    break;
                }
            } else if constexpr (std::is_same_v<E, WheelEvent>) {
                input.Enqueue(InputEvent::Wheel(e.position, e.delta));
            } else if constexpr (std::is_same_v<E, TextInputEvent>) {
                input.Enqueue(InputEvent::TextInput(e.utf8));
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                if (const auto key = InputKey(e.key)) input.Enqueue(InputEvent::Key(*key));
            }
        },
        event);
}

// With neither option set this returns false and the loop runs until a quit request. When both are
// set, whichever limit is reached first ends the run.
bool LimitReached(const AppOptions& options, const Runtime& runtime, double elapsed) {
    if (options.frames && static_cast<long>(runtime.FrameCount()) >= *options.frames) return true;
    return options.seconds && elapsed >= *options.seconds;
}

bool SaveScreenshot(const AppOptions& options, Runtime& runtime) {
    auto* renderer = runtime.Renderer();
    const auto image = renderer->Capture({0, 0, renderer->Width(), renderer->Height()});
    if (!image || !SavePng(*image, options.screenshot)) {
        std::cerr << "error: could not save the screenshot to " << options.screenshot << '\n';
        return false;
    }
    Log::Info("Screenshot saved to {}", options.screenshot.string());
    return true;
}

// With --frame-stats, once a second: the frames run and drawn, the slowest frame's work (pacing left
// out) and the processor time of the whole process, every thread, as a share of one core.
class FrameStats {
public:
    FrameStats(bool enabled, const Runtime& runtime, const UnchangedFrameSkipper& skipper)
        : _enabled(enabled), _runtime(runtime), _skipper(skipper) {
        Reset();
    }
    void Add(double frameSeconds) {
        if (!_enabled) return;
        ++_frames;
        _slowest = std::max(_slowest, frameSeconds);
        const double now = _runtime.GetClock().Now();
        // A report waits for the first frame that ends a second or more after the last reset, so
        // the share is divided by the real span: 0.51 s of processor time over 1.02 s gives 50%.
        if (now - _start < 1) return;
        const double cpu = static_cast<double>(std::clock() - _cpuStart) / CLOCKS_PER_SEC;
        Log::Info("Frames: {} run, {} drawn in {:.2f} s; slowest {:.1f} ms; processor {:.0f}% of a core",
                  _frames, _skipper.DrawnFrames() - _drawnStart, now - _start, _slowest * 1000,
                  100 * cpu / (now - _start));
        Reset();
    }

private:
    void Reset() {
        _start = _runtime.GetClock().Now();
        _cpuStart = std::clock();
        // The skipper's count keeps running, so its value now is the base to subtract in the next
        // report.
        _drawnStart = _skipper.DrawnFrames();
        _frames = 0;
        _slowest = 0;
    }
    bool _enabled;
    const Runtime& _runtime;
    const UnchangedFrameSkipper& _skipper;
    double _start = 0;
    std::clock_t _cpuStart = 0;
    std::uint64_t _drawnStart = 0;
    long _frames = 0;
    double _slowest = 0;
};

} // namespace

// Returns 0 after a normal run, 3 if neither a window nor an offscreen target could be made, 4 if
// the screenshot failed. The locals are destroyed in reverse order, so the game goes before the
// runtime whose handlers it removes, and the runtime before the window that supplies its renderer.
int RunGame(const AppOptions& options) {
    WindowSettings settings;
    settings.title = "Element Game";
    settings.width = options.width;
    settings.height = options.height;
    settings.headless = options.headless;
    auto window = SdlWindow::Create(settings);
    if (!window) {
        std::cerr << "error: could open neither a window nor an offscreen target\n";
        return 3;
    }
    auto& renderer = window->Renderer();
    Runtime runtime({static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())}, &renderer,
                    std::make_unique<RealClock>());
    runtime.SetTargetFrameRate(60);
    // A frame that would look like the last one is not drawn: the window keeps showing it.
    auto skipper = std::make_shared<UnchangedFrameSkipper>();
    runtime.SetService(skipper);
    GameContext game(runtime, options);
    auto& input = game.Platform().ui->Input();

    const double start = runtime.GetClock().Now();
    double last = start;
    FrameStats stats(options.frameStats, runtime, *skipper);
    while (!runtime.QuitRequested()) {
        const double frameStart = runtime.GetClock().Now();
        for (const auto& event : window->PollEvents())
            Dispatch(event, runtime, input, *skipper);
        window->SetTextInput(input.WantsTextInput());
        const double now = runtime.GetClock().Now();
        // The span runs from the previous turn's mark, so the pacing sleep is part of it and game
        // time keeps up with the clock.
        runtime.Frame(now - last);
        last = now;
        stats.Add(runtime.GetClock().Now() - frameStart);
        // Checked after the frame and before the pacing, so the frame that reaches the limit has
        // run in full and no sleep follows it.
        if (LimitReached(options, runtime, now - start)) break;
        // Pace to the target frame rate; the real clock measures what each frame actually took.
        const double frameEnd = now + 1.0 / runtime.TargetFrameRate();
        const double wait = frameEnd - runtime.GetClock().Now();
        // The cast cuts to whole milliseconds: with 4 ms used of 16.67, the wait of 12.67 ms
        // becomes a 12 ms delay. A late frame gives a negative wait, which must not reach the
        // unsigned cast.
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    // PlatformServices saves the preferences on this event, so it is raised while the game still
    // exists.
    runtime.Raise(ApplicationEvent::Quit);
    if (!options.screenshot.empty() && !SaveScreenshot(options, runtime)) return 4;
    return 0;
}
