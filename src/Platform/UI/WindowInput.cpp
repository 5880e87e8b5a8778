/*
 * Turns one window event into at most one input event by visiting the variant and choosing a
 * branch by the event's type. Pointer, wheel and text events carry their data over directly. Key
 * events pass through ToKeyCode first, and none is returned for whatever has no counterpart.
 */
#include "Platform/UI/WindowInput.h"

#include <type_traits>

namespace Platform {

namespace {

// Enter becomes Return; the other mapped keys keep their names.
std::optional<KeyCode> ToKeyCode(Key key) {
    switch (key) {
    case Key::Backspace: return KeyCode::Backspace;
    case Key::Delete: return KeyCode::Delete;
    case Key::Enter: return KeyCode::Return;
    case Key::Escape: return KeyCode::Escape;
    case Key::Tab: return KeyCode::Tab;
    case Key::Left: return KeyCode::Left;
    case Key::Right: return KeyCode::Right;
    case Key::Up: return KeyCode::Up;
    case Key::Down: return KeyCode::Down;
    case Key::Home: return KeyCode::Home;
    case Key::End: return KeyCode::End;
    default: return std::nullopt;  // letters come as text; shortcuts are not handled
    }
}

} // namespace

std::optional<InputEvent> ToInputEvent(const WindowEvent& event) {
    return std::visit(
        [](const auto& e) -> std::optional<InputEvent> {
            using E = std::decay_t<decltype(e)>;
            // The choice is made at compile time, so each branch is compiled only for the event
            // type whose fields it reads.
            if constexpr (std::is_same_v<E, PointerEvent>) {
                switch (e.phase) {
                case PointerPhase::Down: return InputEvent::Down(e.position, e.pointerId);
                case PointerPhase::Up: return InputEvent::Up(e.position, e.pointerId);
                case PointerPhase::Move: return InputEvent::Move(e.position, e.pointerId);
                }
                // Reached only by a phase value outside the three above.
                return std::nullopt;
            } else if constexpr (std::is_same_v<E, WheelEvent>) {
                return InputEvent::Wheel(e.position, e.delta);
            } else if constexpr (std::is_same_v<E, TextInputEvent>) {
                return InputEvent::TextInput(e.utf8);
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                // Checked before the mapping, so Ctrl with Left gives none although Left alone
                // gives KeyCode::Left.
                if (e.ctrl) return std::nullopt;
                const auto key = ToKeyCode(e.key);
                if (!key) return std::nullopt;
                return InputEvent::Key(*key);
            } else {
                return std::nullopt;
            }
        },
        event);
}

} // namespace Platform
