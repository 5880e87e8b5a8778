/*
 * Permission queries walk from an object up through its ancestors, while opacity is passed on
 * through the draw context.
 */
#include "Platform/UI/CanvasGroup.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

namespace {

template <class Flag> bool AllGroupsAllow(const SceneObject& object, Flag flag) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            // A disabled group neither forbids anything nor ends the walk.
            if (!group->enabled()) continue;
            if (!flag(*group)) return false;
            // Only noted here, so that the other groups on this object are still asked before the
            // walk stops.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return true;
    }
    return true;
}

} // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    return AllGroupsAllow(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::OnDraw(DrawContext& context) {
    const float own = std::clamp(alpha, 0.f, 1.f);
    // An incoming alpha of 0.5 and an own alpha of 0.5 leave 0.25.
    context.alpha = ignoreParentGroups ? own : context.alpha * own;
}

} // namespace Platform
