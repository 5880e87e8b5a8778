#pragma once
// The root of a UI tree drawn in screen space.
//
// A root canvas (one with no canvas above it) keeps its rect transform covering the screen: its size
// is the screen size divided by the scale factor of the CanvasScaler on the same object (1 without
// one) and its scale is that factor, so that the canvas's world space is screen pixels while its
// children lay out in reference units. It refreshes when it wakes, each frame, and before input is
// handled. A canvas nested under another one takes its context and scale from it and leaves its
// transform alone. Root canvases sit at the roots of the scene.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {

class UIContext;
class UICamera;

class Canvas : public Component {
public:
    // The UI context of the runtime, or null for a scene without one.
    UIContext* Context() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas();
    float ScaleFactor() const;
    void Refresh();

    ObjectRef<UICamera> worldCamera;

    // The nearest canvas at or above an object, or null.
    static Canvas* Of(const SceneObject& object);

protected:
    void Awake() override { Refresh(); }
    void Update(float) override { Refresh(); }
    void OnDraw(DrawContext&) override { Refresh(); }

private:
    Canvas* ParentCanvas() const;
};

} // namespace Platform
