#pragma once
// The program's window (or, headless, SDL's offscreen stand-in for one), its renderer, and its events
// translated into WindowEvents.
//
// Each frame:  for (const WindowEvent& e : window.PollEvents()) ...; then draw through window.Renderer().
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/SdlHandles.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Render/WindowEvent.h"

namespace Platform {

struct WindowSettings {
    std::string title = "Game";
    int width = 540; // the 1080 x 1920 portrait reference at half scale
    int height = 960;
    // Draw offscreen even when a display exists; without a display the window is offscreen anyway.
    bool headless = false;
    bool resizable = true;
    RendererSettings renderer;
};

class SdlWindow {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null, with the reason in the log, when SDL can open neither a window nor an offscreen one.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings = {});

    // Through Create; Token keeps it its own.
    SdlWindow(Token, std::unique_ptr<SdlSubsystem> video, WindowHandle window,
              std::unique_ptr<SdlRenderer> renderer);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& Renderer() { return *_renderer; }
    SDL_Window* Handle() const { return _window.get(); }
    // Drawing through SDL's offscreen video driver: no window on screen, and no input.
    bool IsHeadless() const;

    // Everything that happened since the last call, in order.
    std::vector<WindowEvent> PollEvents();

    // Text input (and the system's input method) is off until an input field turns it on.
    void SetTextInput(bool active);

private:
    std::optional<WindowEvent> Translate(const SDL_Event& event);
    std::optional<WindowEvent> TranslateWindowEvent(const SDL_WindowEvent& event);
    std::optional<WindowEvent> TranslateFinger(const SDL_TouchFingerEvent& event);
    Vector2 PixelScale() const;
    Vector2 MouseToPixels(int x, int y) const;

    // Released in reverse order: the renderer first, SDL video last.
    std::unique_ptr<SdlSubsystem> _video;
    WindowHandle _window;
    std::unique_ptr<SdlRenderer> _renderer;
    bool _minimized = false;
    std::map<std::int64_t, int> _fingers; // SDL finger id to pointer id
};

} // namespace Platform
