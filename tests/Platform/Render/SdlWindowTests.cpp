/*
 * Checks a headless SDL window of 100 by 200 pixels: its renderer, drawing after a resize, and the
 * translation of SDL events into the program's own. The helper functions build raw SDL events,
 * which the translation test pushes onto SDL's queue and reads back through one PollEvents call.
 * SDL counts y downwards and the translated events count it upwards, so the expected points are
 * flipped against the height of 200. SetUp empties the queue first, because leftover events would
 * shift the comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Platform/Render/SdlWindow.h"

using namespace Platform;

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings settings;
        settings.width = 100;
        settings.height = 200;
        settings.headless = true;
        _window = SdlWindow::Create(settings);
        ASSERT_NE(_window, nullptr);
        _window->PollEvents(); // what SDL reports of the window's creation
    }

    // The event carries the id of the window under test, as SDL's own window events do. The type
    // can be set through any member, because all structs of the union start with it.
    SDL_Event WindowChange(Uint8 change, int data1 = 0, int data2 = 0) const {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(_window->Handle());
        e.window.event = change;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }

    std::unique_ptr<SdlWindow> _window;
};

// Motion and button events are different members of the SDL_Event union, so the fields must be
// written through the one that matches the type. A which of SDL_TOUCH_MOUSEID marks a mouse event
// that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Within this namespace the function hides Platform::Key, so the table below has to write the
// enum's name in full.
SDL_Event Key(SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(SdlWindowTest, OpensHeadlessWithItsRenderer) {
    EXPECT_TRUE(_window->IsHeadless());
    EXPECT_EQ(_window->Renderer().Width(), 100);
    EXPECT_EQ(_window->Renderer().Height(), 200);
}

TEST_F(SdlWindowTest, DrawsAtTheNewSizeAfterAResize) {
    SDL_SetWindowSize(_window->Handle(), 80, 120);
    auto& r = _window->Renderer();
    // The renderer knows the new size at once, before any event is polled.
    EXPECT_EQ(r.Width(), 80);
    EXPECT_EQ(r.Height(), 120);
    r.BeginFrame(Color::Black());
    // The top right corner of the new 80 by 120 area. If the frame were still scaled for the old
    // size, the square would miss the captured pixels.
    r.FillQuad({{{70, 110}, {70, 120}, {80, 120}, {80, 110}}}, Color::White());
    r.EndFrame();
    const auto corner = r.Capture({70, 110, 10, 10});
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(corner->rgba, std::vector<std::uint8_t>(10 * 10 * 4, 255));
}

TEST_F(SdlWindowTest, TranslatesEventsIntoPixelsWithYUp) {
    _window->SetTextInput(true);
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports the opposite sign, so 1.5 is expected as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 10;
    wheel.wheel.mouseY = 0;
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xA9");
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    struct Case {
        SDL_Event sdl;
        std::optional<WindowEvent> expected;
    };
    // The order matters, since the window remembers what went before: a restore counts only after
    // a minimise, and a second minimise is dropped. Fingers take the lowest free id above the
    // mouse's 0, so 77 gets 1, 99 gets 2, and 55 gets 1 again once 77 is up. A mouse position
    // means the middle of its pixel: (10, 20) becomes (10.5, 200 - 20.5). Fingers get no such
    // half: (0.25, 0.75) becomes (25, 50). The size event does not resize the real window, so
    // later points still use 200.
    const Case cases[] = {
        {WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), FocusEvent{false}},
        {WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), FocusEvent{true}},
        {WindowChange(SDL_WINDOWEVENT_RESTORED), std::nullopt}, // from maximised: not a resume
        {WindowChange(SDL_WINDOWEVENT_MINIMIZED), MinimizeEvent{true}},
        {WindowChange(SDL_WINDOWEVENT_MINIMIZED), std::nullopt},
        {WindowChange(SDL_WINDOWEVENT_RESTORED), MinimizeEvent{false}},
        {WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED, 120, 240), ResizeEvent{120, 240}},
        {WindowChange(SDL_WINDOWEVENT_EXPOSED), ExposeEvent{}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), PointerEvent{PointerPhase::Down, 0, {10.5f, 179.5f}}},
        {Mouse(SDL_MOUSEMOTION, 0, 199), PointerEvent{PointerPhase::Move, 0, {0.5f, 0.5f}}},
        {Mouse(SDL_MOUSEBUTTONUP, 99, 0), PointerEvent{PointerPhase::Up, 0, {99.5f, 199.5f}}},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt}, // copy of a touch
        {Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), PointerEvent{PointerPhase::Down, 1, {25, 50}}},
        {Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f), PointerEvent{PointerPhase::Down, 2, {50, 100}}},
        {Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f), PointerEvent{PointerPhase::Move, 1, {25, 100}}},
        {Finger(SDL_FINGERUP, 77, 0.25f, 0.5f), PointerEvent{PointerPhase::Up, 1, {25, 100}}},
        {Finger(SDL_FINGERDOWN, 55, 0, 1), PointerEvent{PointerPhase::Down, 1, {0, 0}}}, // the free id again
        {Finger(SDL_FINGERMOTION, 12, 0.5f, 0.5f), std::nullopt},                        // never went down
        {wheel, WheelEvent{{0, -1.5f}, {10.5f, 199.5f}}},
        {text, TextInputEvent{"\xC3\xA9"}},
        {Key(SDLK_BACKSPACE), KeyEvent{Platform::Key::Backspace, false, false, false}},
        {Key(SDLK_v, KMOD_LCTRL), KeyEvent{Platform::Key::V, false, true, false}},
        {Key(SDLK_q), std::nullopt},
        {quit, QuitEvent{}},
    };
    std::vector<WindowEvent> expected;
    // Copied because SDL_PushEvent takes a pointer to a non-const event. It returns 1 only when
    // the event was queued.
    for (auto c : cases) {
        ASSERT_EQ(SDL_PushEvent(&c.sdl), 1) << SDL_GetError();
        if (c.expected) expected.push_back(*c.expected);
    }
    const std::vector<WindowEvent> events = _window->PollEvents();
    // Events expected to vanish are not in the list, so one translated by mistake makes the sizes
    // differ.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(events[i] == expected[i]) << "event " << i;
    EXPECT_TRUE(_window->PollEvents().empty());
}

} // namespace
