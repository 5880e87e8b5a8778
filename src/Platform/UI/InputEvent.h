#pragma once
// One pointer, wheel, text or key event for the input system, which queues them and handles them in
// the next frame's input phase. The application translates the window's events into these.
#include <string>

#include "Platform/Math/Vector2.h"

namespace Platform {

enum class KeyCode {
    Unknown,
    Backspace,
    Delete,
    Return,
    KeypadEnter,
    Escape,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End
};

struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Wheel, Text, KeyDown };
    static constexpr int MousePointerId = -1;
    static constexpr int FirstFingerId = 0;

    Kind kind = Kind::PointerMove;
    // Fingers count from 0; the mouse is -1. A mouse keeps hovering over what it points at after a
    // release; a finger leaves the screen.
    int pointerId = FirstFingerId;
    Vector2 position;    // screen pixels, origin bottom left, y up
    Vector2 scrollDelta; // wheel steps; positive y scrolls up
    std::string text;    // UTF-8, for Text
    KeyCode key = KeyCode::Unknown;

    static InputEvent Down(Vector2 position, int pointerId = FirstFingerId) {
        return {Kind::PointerDown, pointerId, position, {}, {}, KeyCode::Unknown};
    }
    static InputEvent Up(Vector2 position, int pointerId = FirstFingerId) {
        return {Kind::PointerUp, pointerId, position, {}, {}, KeyCode::Unknown};
    }
    static InputEvent Move(Vector2 position, int pointerId = FirstFingerId) {
        return {Kind::PointerMove, pointerId, position, {}, {}, KeyCode::Unknown};
    }
    static InputEvent Wheel(Vector2 position, Vector2 delta) {
        return {Kind::Wheel, MousePointerId, position, delta, {}, KeyCode::Unknown};
    }
    static InputEvent TextInput(std::string utf8) {
        return {Kind::Text, MousePointerId, {}, {}, std::move(utf8), KeyCode::Unknown};
    }
    static InputEvent Key(KeyCode key) { return {Kind::KeyDown, MousePointerId, {}, {}, {}, key}; }
};

} // namespace Platform
