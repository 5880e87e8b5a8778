#pragma once
// Translates the window's events into the input system's; none for the events input does not take
// (quit, focus, resize) and for keys it has no use for.
#include <optional>

#include "Platform/Render/WindowEvent.h"
#include "Platform/UI/InputEvent.h"

namespace Platform {

std::optional<InputEvent> ToInputEvent(const WindowEvent& event);

} // namespace Platform
