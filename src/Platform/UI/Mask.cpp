/*
 * Pushes the object's world rectangle as a clip before its children draw and pops it afterwards,
 * and applies the same rectangle to pointer tests.
 */
#include "Platform/UI/Mask.h"

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    return Transform().WorldRect().Contains(screenPoint);
}

bool Mask::IsPointVisible(const SceneObject& object, Vector2 screenPoint) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const Mask* mask : o->GetComponents<Mask>())
            if (mask->IsActiveAndEnabled() && !mask->IsRaycastLocationValid(screenPoint)) return false;
    return true;
}

void Mask::OnDraw(DrawContext& context) {
    context.renderer.PushClip(Transform().WorldRect());
    // Pairs the pop with this push: OnDrawAfterChildren pops nothing unless OnDraw ran first,
    // which keeps the renderer's clip stack balanced.
    _pushed = true;
}

void Mask::OnDrawAfterChildren(DrawContext& context) {
    if (!_pushed) return;
    _pushed = false;
    context.renderer.PopClip();
}

} // namespace Platform
