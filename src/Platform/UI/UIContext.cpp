/*
 * Creates the UI context once per runtime and finds it again from a scene object. The runtime owns
 * it as a service, and the renderer and frame time are read from the runtime at each call.
 */
#include "Platform/UI/UIContext.h"

#include <memory>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

UIContext& UIContext::Install(Runtime& runtime) {
    if (auto* existing = runtime.GetService<UIContext>()) return *existing;
    auto context = std::make_shared<UIContext>(runtime);
    // Taken before the move, which leaves the local pointer empty.
    UIContext& ref = *context;
    runtime.SetService(std::move(context));
    return ref;
}

UIContext* UIContext::Of(const SceneObject& object) {
    Runtime* runtime = object.GetScene().GetRuntime();
    return runtime ? runtime->GetService<UIContext>() : nullptr;
}

UIContext::UIContext(Runtime& runtime) : _runtime(runtime), _input(runtime) {}

IRenderer* UIContext::Renderer() const {
    return _runtime.Renderer();
}

double UIContext::FrameTime() const {
    return _runtime.Tasks().FrameTime();
}

} // namespace Platform
