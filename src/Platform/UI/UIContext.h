#pragma once
// What the widgets reach instead of globals: the frame loop (frame time, the renderer that measures
// text) and the input system. One per Runtime, held by it as a service, so that every widget of its
// scene finds it through its own object and it lives until the scene's objects are gone.
#include "Platform/UI/InputSystem.h"

namespace Platform {

class Runtime;
class IRenderer;
class SceneObject;

class UIContext {
public:
    // Makes the runtime's UI context, or returns the one it has.
    static UIContext& Install(Runtime& runtime);
    // The context of the runtime an object's scene belongs to, or null.
    static UIContext* Of(const SceneObject& object);

    explicit UIContext(Runtime& runtime); // through Install
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;

    Runtime& GetRuntime() const { return _runtime; }
    // The runtime's renderer, or null when it draws nothing.
    IRenderer* Renderer() const;
    InputSystem& Input() { return _input; }
    // Seconds of frame time since the runtime started.
    double FrameTime() const;

private:
    Runtime& _runtime;
    InputSystem _input;
};

} // namespace Platform
