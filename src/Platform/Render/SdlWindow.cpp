/*
 * Opens an SDL window with a renderer drawing into it and turns SDL's event queue into the
 * program's own window events. Creation starts video first, then the window, then the renderer,
 * since each needs the one before, and gives null if a step fails. After that, polling drains the
 * queue through one translator, which hands window and finger events to helpers and drops what has
 * no counterpart. Positions leave here in renderer pixels with y up, whereas SDL reports window
 * units or fractions with y down. The minimised flag and the finger table carry state from one
 * event to the next, so events must be translated in the order they arrive.
 */
#include "Platform/Render/SdlWindow.h"

#include <algorithm>
#include <cstring>

#include "Platform/Log/Log.h"

namespace Platform {
namespace {

// Serves both as the hint that picks the driver and as the name compared with the running driver,
// so it has to match SDL's own spelling.
constexpr const char* OffscreenDriver = "offscreen";

// Starts SDL video, forcing the offscreen driver if asked; null when SDL cannot start it. Override
// priority makes the hint win over an SDL_VIDEODRIVER environment variable, and resetting it
// before the result is checked keeps the choice from leaking into a later start, whether or not
// this one worked.
std::unique_ptr<SdlSubsystem> StartVideo(bool offscreen) {
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OffscreenDriver, SDL_HINT_OVERRIDE);
    auto video = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!video->Ready()) return nullptr;
    return video;
}

// Maps by keycode, so letters follow the keyboard layout rather than the key's position. Keys not
// listed give nothing and their presses are dropped; typed characters arrive separately as text
// input.
std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_a:
        return Key::A;
    case SDLK_c:
        return Key::C;
    case SDLK_v:
        return Key::V;
    case SDLK_x:
        return Key::X;
    default:
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& settings) {
    auto video = StartVideo(settings.headless);
    // Only a windowed request gets a second try; a headless one has already tried the offscreen
    // driver.
    if (!video && !settings.headless) {
        Log::Info("No display ({}); drawing offscreen", SDL_GetError());
        video = StartVideo(true);
    }
    if (!video) {
        Log::Error("Cannot start SDL video: {}", SDL_GetError());
        return nullptr;
    }
    // Asks the running driver rather than settings.headless, because the fallback above can end up
    // offscreen without headless being set.
    const bool offscreen = std::strcmp(SDL_GetCurrentVideoDriver(), OffscreenDriver) == 0;
    const Uint32 flags = settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
    WindowHandle window(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags));
    if (!window) {
        Log::Error("Cannot open a {}x{} window: {}", settings.width, settings.height, SDL_GetError());
        return nullptr;
    }
    // The offscreen driver has no GPU to draw with, and the software renderer can read its pixels back.
    // Its window surface stays plain memory: SDL would otherwise present it through an OpenGL texture,
    // which offscreen means Mesa's software rasteriser, its threads and its memory, for a window no one
    // sees.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    auto renderer = SdlRenderer::ForWindow(window.get(), offscreen, settings.renderer);
    if (offscreen) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!renderer) return nullptr;
    Log::Info("{} {}x{} with the {} video driver", offscreen ? "Offscreen window" : "Window", settings.width,
              settings.height, SDL_GetCurrentVideoDriver());
    return std::make_unique<SdlWindow>(Token{}, std::move(video), std::move(window), std::move(renderer));
}

SdlWindow::SdlWindow(Token, std::unique_ptr<SdlSubsystem> video, WindowHandle window,
                     std::unique_ptr<SdlRenderer> renderer)
    : _video(std::move(video)), _window(std::move(window)), _renderer(std::move(renderer)) {
    // SDL2 may switch text input on by itself when video starts, so it is turned off here until
    // SetTextInput asks for it.
    SDL_StopTextInput();
}

SdlWindow::~SdlWindow() = default;

bool SdlWindow::IsHeadless() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, OffscreenDriver) == 0;
}

void SdlWindow::SetTextInput(bool active) {
    if (static_cast<bool>(SDL_IsTextInputActive()) == active) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::vector<WindowEvent> SdlWindow::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (auto translated = Translate(event)) events.push_back(std::move(*translated));
    return events;
}

// Renderer pixels per window unit, which differ on high-density displays: 1600 pixels across an
// 800-unit window give 2. A window without area gives 1 to avoid dividing by zero.
Vector2 SdlWindow::PixelScale() const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return Vector2::One();
    return {static_cast<float>(_renderer->Width()) / windowWidth,
            static_cast<float>(_renderer->Height()) / windowHeight};
}

Vector2 SdlWindow::MouseToPixels(int x, int y) const {
    // The centre of the pixel under the mouse, with y flipped to point up.
    const Vector2 scale = PixelScale();
    // With a scale of 2 and a 1200-pixel-high output, y = 0 becomes 1200 - 0.5 * 2 = 1199, just
    // below the top edge.
    return {(x + 0.5f) * scale.x, static_cast<float>(_renderer->Height()) - (y + 0.5f) * scale.y};
}

std::optional<WindowEvent> SdlWindow::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return QuitEvent{};
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch is reported by its own events; SDL's mouse copies of it would press twice.
        const auto& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
        const auto phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        // The mouse always has id 0; fingers count from 1, so the two never clash.
        return PointerEvent{phase, 0, MouseToPixels(b.x, b.y)};
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return PointerEvent{PointerPhase::Move, 0, MouseToPixels(event.motion.x, event.motion.y)};
    case SDL_MOUSEWHEEL: {
        const auto& w = event.wheel;
        if (w.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // With flipped ("natural") scrolling SDL reports reversed amounts; the sign undoes that,
        // so a given direction means the same on every setup.
        const float sign = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        return WheelEvent{{w.preciseX * sign, w.preciseY * sign}, MouseToPixels(w.mouseX, w.mouseY)};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return TranslateFinger(event.tfinger);
    case SDL_TEXTINPUT:
        return TextInputEvent{event.text.text};
    case SDL_KEYDOWN: {
        const auto key = ToKey(event.key.keysym.sym);
        if (!key) return std::nullopt;
        const Uint16 mod = event.key.keysym.mod;
        return KeyEvent{*key, event.key.repeat != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0};
    }
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> SdlWindow::TranslateWindowEvent(const SDL_WindowEvent& event) {
    // The queue is shared by the whole process, so events of other windows are skipped.
    if (event.windowID != SDL_GetWindowID(_window.get())) return std::nullopt;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return FocusEvent{true};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return FocusEvent{false};
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag lets a repeated minimise through only once, so minimise and resume events
        // strictly alternate.
        if (_minimized) return std::nullopt;
        _minimized = true;
        return MinimizeEvent{true};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // Restoring from maximised is no resume; only leaving the minimised state is.
        if (!_minimized) return std::nullopt;
        _minimized = false;
        return MinimizeEvent{false};
    case SDL_WINDOWEVENT_EXPOSED:
        return ExposeEvent{};
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const Vector2 scale = PixelScale();
        // SDL gives the new size in window units; this reports pixels. Adding 0.5 rounds to
        // nearest, so a product of 499.99 becomes 500 instead of being cut to 499.
        return ResizeEvent{static_cast<int>(event.data1 * scale.x + 0.5f),
                           static_cast<int>(event.data2 * scale.y + 0.5f)};
    }
    default:
        return std::nullopt;
    }
}

std::optional<WindowEvent> SdlWindow::TranslateFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) return std::nullopt; // SDL's touch copy of the mouse
    // Finger coordinates run from 0 to 1 across the window, so they scale by the output size
    // directly, without PixelScale. At y = 0.25 on a 1200-pixel-high output the result is 0.75 *
    // 1200 = 900.
    const Vector2 position{event.x * _renderer->Width(), (1 - event.y) * _renderer->Height()};
    if (event.type == SDL_FINGERDOWN) {
        // The lowest free id, so ids stay small like a phone's touch indices.
        int id = 1;
        // With ids 1, 2 and 3 down, lifting 2 frees it, and the next finger gets 2 while the
        // others keep theirs.
        while (std::any_of(_fingers.begin(), _fingers.end(), [&](const auto& f) { return f.second == id; }))
            ++id;
        _fingers[event.fingerId] = id;
        return PointerEvent{PointerPhase::Down, id, position};
    }
    const auto it = _fingers.find(event.fingerId);
    // A move or lift of a finger whose press was not recorded has no id and is dropped.
    if (it == _fingers.end()) return std::nullopt;
    const int id = it->second;
    if (event.type == SDL_FINGERUP) {
        // The id was copied out above because erasing invalidates the iterator; the erase makes
        // the id free for the next press.
        _fingers.erase(it);
        return PointerEvent{PointerPhase::Up, id, position};
    }
    return PointerEvent{PointerPhase::Move, id, position};
}

} // namespace Platform
