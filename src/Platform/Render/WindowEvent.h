#pragma once
// What the window reports to the frame loop, in our own terms: positions are screen pixels with the
// origin at the bottom left and y up, like everything the renderer draws.
#include <string>
#include <variant>

#include "Platform/Math/Vector2.h"

namespace Platform {

struct QuitEvent {
    bool operator==(const QuitEvent&) const = default;
};

struct FocusEvent {
    bool focused = false; // gained or lost
    bool operator==(const FocusEvent&) const = default;
};

// The runtime pauses on minimising and resumes on restoring.
struct MinimizeEvent {
    bool minimized = false; // false: restored
    bool operator==(const MinimizeEvent&) const = default;
};

struct ResizeEvent {
    int width = 0; // pixels
    int height = 0;
    bool operator==(const ResizeEvent&) const = default;
};

// The window's pixels were lost (uncovered, say) and must be drawn again.
struct ExposeEvent {
    bool operator==(const ExposeEvent&) const = default;
};

enum class PointerPhase { Down, Up, Move };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0; // the mouse is 0; touch fingers count from 1 while they touch
    Vector2 position;
    bool operator==(const PointerEvent&) const = default;
};

struct WheelEvent {
    Vector2 delta;    // positive y scrolls up, positive x right
    Vector2 position; // of the mouse
    bool operator==(const WheelEvent&) const = default;
};

struct TextInputEvent {
    std::string utf8;
    bool operator==(const TextInputEvent&) const = default;
};

// The keys that editing text and going back need; others are not reported.
enum class Key { Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End, A, C, V, X };

struct KeyEvent {
    Key key = Key::Enter;
    bool repeat = false;
    bool ctrl = false;
    bool shift = false;
    bool operator==(const KeyEvent&) const = default;
};

using WindowEvent = std::variant<QuitEvent, FocusEvent, MinimizeEvent, ResizeEvent, ExposeEvent, PointerEvent,
                                 WheelEvent, TextInputEvent, KeyEvent>;

} // namespace Platform
