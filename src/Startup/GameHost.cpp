#include "Startup/GameHost.h"

#include <SDL2/SDL.h>
#include <iostream>

#include "Platform/Log/Log.h"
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
    return windowPointerId == 0 ? InputEvent::MousePointerId : windowPointerId - 1;
}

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

void Dispatch(const WindowEvent& event, Runtime& runtime, InputSystem& input) {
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

} // namespace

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
    GameContext game(runtime, options);
    auto& input = game.Platform().ui->Input();

    const double start = runtime.GetClock().Now();
    double last = start;
    while (!runtime.QuitRequested()) {
        for (const auto& event : window->PollEvents())
            Dispatch(event, runtime, input);
        window->SetTextInput(input.WantsTextInput());
        const double now = runtime.GetClock().Now();
        runtime.Frame(now - last);
        last = now;
        if (LimitReached(options, runtime, now - start)) break;
        // Pace to the target frame rate; the real clock measures what each frame actually took.
        const double frameEnd = now + 1.0 / runtime.TargetFrameRate();
        const double wait = frameEnd - runtime.GetClock().Now();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    runtime.Raise(ApplicationEvent::Quit);
    if (!options.screenshot.empty() && !SaveScreenshot(options, runtime)) return 4;
    return 0;
}
