#pragma once
// Lays out the scene's dirty layouts.
//
// The rule: a layout marked for rebuild is laid out the next time the toolkit reads it (the scroll
// rect rebuilds pending layouts before it reads its content's bounds), when
// ForceRebuildLayoutImmediate asks for it, and at the latest in the scene's pass before drawing.
// Components mark their layout when they change (layout elements, controller settings through
// SetDirty, texts); in the pass before drawing the rebuilder also compares each enabled controller's
// inputs with those it was laid out with (children added, removed, reordered or switched on and off,
// a new own size), so plain edits of the scene are laid out before they are drawn. A layout whose
// inputs did not change is not touched.
//
// A rebuild works on a layout root: the highest object reached from the marked one through parents
// that hold a layout group. It asks the ILayoutElement components for widths bottom up, lets the
// controllers set widths top down, then does the same for heights. Laid-out children get top-left
// anchors, so their anchored positions read as offsets from the parent's top-left corner.
#include <vector>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneSystem.h"

namespace Platform {

class Scene;
class SceneObject;
class RectTransform;
class LayoutController;

class LayoutRebuilder final : public SceneSystem {
public:
    explicit LayoutRebuilder(Scene& scene) : _scene(scene) {}

    static LayoutRebuilder& Of(Scene& scene);
    // Marks the layout that the object belongs to; nothing when no layout controls it.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Lays out the object's subtree now (the object is taken as the root).
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);

    bool HasPending() const { return !_pending.empty(); }
    // Lays out every marked layout now, parents before the layouts inside them.
    void RebuildPending();
    void BeforeDraw() override;

private:
    friend class LayoutController;

    void Watch(LayoutController& controller);
    void Unwatch(LayoutController& controller);
    void Mark(SceneObject& root);
    void Rebuild(RectTransform& root);

    Scene& _scene;
    std::vector<ObjectRef<SceneObject>> _pending;
    std::vector<ObjectRef<LayoutController>> _watched;
};

} // namespace Platform
