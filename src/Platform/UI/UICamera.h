#pragma once
// The camera that shows the UI. Canvases draw in screen space, where world points are screen pixels,
// so the conversions are identities; code that needs screen points goes through here all the same,
// so a canvas drawn through a real camera would change this class only.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"

namespace Platform {

class UICamera : public Component {
public:
    Vector2 WorldToScreenPoint(Vector2 world) const { return world; }
    Vector2 ScreenToWorldPoint(Vector2 screen) const { return screen; }
};

} // namespace Platform
