/*
 * Polls the condition and touches the target only when its state differs; without a target or
 * condition it does nothing.
 */
#include "Core/UI/CommonUI/ShowWhen.h"

#include "Platform/Scene/SceneObject.h"

using namespace Platform;

void ShowWhen::Refresh() {
    SceneObject* shown = target.Get();
    if (!shown || !condition) return;
    const bool show = condition();
    if (shown->activeSelf() != show) shown->SetActive(show);
}
