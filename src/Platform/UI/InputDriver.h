#pragma once
// Scripted input for tests and the test harness, through the same queue and frame loop as the
// window's events: every call queues its events and runs frames of 1 / target frame rate (on a
// manual clock the clock advances with them).
#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/UI/InputEvent.h"

namespace Platform {

class Runtime;
class SceneObject;
class InputSystem;

class InputDriver {
public:
    InputDriver(Runtime& runtime, InputSystem& input) : _runtime(runtime), _input(input) {}

    // One frame each.
    void PointerDown(Vector2 point, int pointerId = InputEvent::FirstFingerId);
    void PointerMove(Vector2 point, int pointerId = InputEvent::FirstFingerId);
    void PointerUp(Vector2 point, int pointerId = InputEvent::FirstFingerId);
    // Press and release over two frames, at a point or at the centre of an object.
    void Tap(Vector2 point, int pointerId = InputEvent::FirstFingerId);
    void Tap(const SceneObject& object, int pointerId = InputEvent::FirstFingerId);
    // Press at from, move to `to` in equal steps over the frames that fill `seconds` (at least one),
    // release at `to`.
    void Drag(Vector2 from, Vector2 to, double seconds, int pointerId = InputEvent::FirstFingerId);
    void Scroll(Vector2 point, Vector2 delta);
    void Type(std::string utf8);
    void Key(KeyCode key);

    // The centre of an object's rectangle in screen pixels.
    static Vector2 CenterOf(const SceneObject& object);

private:
    void Send(InputEvent event);
    void Step();

    Runtime& _runtime;
    InputSystem& _input;
};

} // namespace Platform
