/*
 * Looks up the canvases above an object and keeps a root canvas's rect transform matched to the
 * screen. Scale queries climb to the topmost canvas, and Refresh derives the transform from the
 * result.
 */
#include "Platform/UI/Canvas.h"

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/UIContext.h"

namespace Platform {

Canvas* Canvas::ParentCanvas() const {
    // The search starts at the parent because GetComponentInParent also considers the object
    // itself and would find this canvas.
    const SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

Canvas* Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

UIContext* Canvas::Context() const {
    return UIContext::Of(Object());
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas())
        canvas = parent;
    return canvas;
}

float Canvas::ScaleFactor() const {
    if (const Canvas* parent = ParentCanvas()) return parent->ScaleFactor();
    const auto* scaler = Object().GetComponent<CanvasScaler>();
    const float factor = scaler ? scaler->ScaleFactor(Object().GetScene().ScreenSize()) : 1;
    // Refresh divides by this value, so zero or less becomes 1.
    return factor > 0 ? factor : 1;
}

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    const float factor = ScaleFactor();
    auto& transform = Transform();
    transform.anchorMin = transform.anchorMax = transform.pivot = {0, 0};
    transform.anchoredPosition = {0, 0};
    transform.localRotation = 0;
    transform.localScale = {factor, factor};
    // A screen 2160 pixels wide at factor 2 gives 1080 units.
    transform.sizeDelta = Object().GetScene().ScreenSize() / factor;
}

} // namespace Platform
