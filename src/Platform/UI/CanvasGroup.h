#pragma once
// Controls a whole subtree of the UI at once: its opacity, whether its widgets take input and
// whether its raycast targets can be hit at all.
//
// Groups nest: alpha multiplies down the hierarchy, and a widget is interactable (or hittable) only
// when every enabled group above it allows it. A group with ignoreParentGroups set starts afresh:
// the groups above it no longer count for its subtree.
#include "Platform/Scene/Component.h"

namespace Platform {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups at and above an object let its widgets react to input.
    static bool AllowsInteraction(const SceneObject& object);
    // Whether the groups at and above an object let its raycast targets be hit.
    static bool AllowsRaycasts(const SceneObject& object);

protected:
    void OnDraw(DrawContext& context) override;
};

} // namespace Platform
