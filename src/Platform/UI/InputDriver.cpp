/*
 * Plays scripted input by queueing one event at a time and running one frame after each, so a
 * later event never shares a frame with an earlier one from the same call. Every input method ends
 * in Send, which must queue before it steps. A tap therefore takes two frames, and a drag takes
 * its moves plus one frame each for press and release.
 */
#include "Platform/UI/InputDriver.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/InputSystem.h"

namespace Platform {

void InputDriver::Step() {
    const double frame = 1.0 / _runtime.TargetFrameRate();
    if (_runtime.Manual())
        _runtime.Advance(frame);
    else
        _runtime.Frame(frame);
}

void InputDriver::Send(InputEvent event) {
    _input.Enqueue(std::move(event));
    Step();
}

void InputDriver::PointerDown(Vector2 point, int pointerId) {
    Send(InputEvent::Down(point, pointerId));
}
void InputDriver::PointerMove(Vector2 point, int pointerId) {
    Send(InputEvent::Move(point, pointerId));
}
void InputDriver::PointerUp(Vector2 point, int pointerId) {
    Send(InputEvent::Up(point, pointerId));
}

void InputDriver::Tap(Vector2 point, int pointerId) {
    PointerDown(point, pointerId);
    PointerUp(point, pointerId);
}

void InputDriver::Tap(const SceneObject& object, int pointerId) {
    Tap(CenterOf(object), pointerId);
}

void InputDriver::Drag(Vector2 from, Vector2 to, double seconds, int pointerId) {
    PointerDown(from, pointerId);
    // The small subtraction keeps a product that rounding left just above a whole number from
    // adding a frame. At 60 frames per second 0.25 seconds gives 15 moves, and 0 seconds still
    // gives one.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds * _runtime.TargetFrameRate() - 1e-9)));
    // Starts at 1 because the press already sits at the start point; the last step has a fraction
    // of 1.
    for (int i = 1; i <= steps; ++i)
        PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    PointerUp(to, pointerId);
}

void InputDriver::Scroll(Vector2 point, Vector2 delta) {
    Send(InputEvent::Wheel(point, delta));
}
void InputDriver::Type(std::string utf8) {
    Send(InputEvent::TextInput(std::move(utf8)));
}
void InputDriver::Key(KeyCode key) {
    Send(InputEvent::Key(key));
}

Vector2 InputDriver::CenterOf(const SceneObject& object) {
    Vector2 corners[4];
    object.Transform().GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even for a rotated
    // object.
    return (corners[0] + corners[2]) / 2;
}

} // namespace Platform
