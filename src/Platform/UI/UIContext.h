#pragma once
// What the widgets of a UI tree reach through their canvas instead of through globals: the frame
// loop (frame time, the renderer that measures text) and the input system.
//
// The application makes one after its Runtime and passes it to its root canvases; canvases hold it
// by a reference that reads as none once it has ended, so it may go before the scene does.
#include <memory>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/InputSystem.h"

namespace Platform {

class Runtime;
class IRenderer;

class UIContext {
public:
    explicit UIContext(Runtime& runtime);
    ~UIContext();
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;

    Runtime& GetRuntime() const { return _runtime; }
    // The runtime's renderer, or null when it draws nothing.
    IRenderer* Renderer() const;
    InputSystem& Input() { return _input; }
    // Seconds of frame time since the runtime started.
    double FrameTime() const;
    const LivenessToken& Liveness() const { return _alive; }

private:
    Runtime& _runtime;
    InputSystem _input;
    LivenessToken _alive = std::make_shared<const bool>(true);
};

} // namespace Platform
