#pragma once
// Clips what its object's children draw to the object's rectangle (its axis-aligned bounds on the
// screen), and hides from the pointer what lies outside it: as a raycast filter it keeps the input
// system from hitting anything beneath it there.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/PointerEvents.h"

namespace Platform {

class Mask final : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    // Whether a screen point lies inside the rectangle of every enabled mask on the object and its
    // parents.
    static bool IsPointVisible(const SceneObject& object, Vector2 screenPoint);

protected:
    void OnDraw(DrawContext& context) override;
    void OnDrawAfterChildren(DrawContext& context) override;

private:
    bool _pushed = false;
};

// All our masks clip to rectangles.
using RectMask2D = Mask;

} // namespace Platform
