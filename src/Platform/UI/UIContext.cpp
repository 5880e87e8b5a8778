#include "Platform/UI/UIContext.h"

#include "Platform/Scene/Runtime.h"

namespace Platform {

UIContext::UIContext(Runtime& runtime) : _runtime(runtime), _input(runtime) {}

UIContext::~UIContext() = default;

IRenderer* UIContext::Renderer() const { return _runtime.Renderer(); }

double UIContext::FrameTime() const { return _runtime.Tasks().FrameTime(); }

} // namespace Platform
