/*
 * Copies the toggle's state to both faces by polling, and calls SetActive only on a face whose
 * state is wrong.
 */
#include "Core/UI/CommonUI/SwitchLook.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Toggle.h"

using namespace Platform;

void SwitchLook::Refresh() {
    const Toggle* source = toggle.Get();
    if (!source) return;
    const bool on = source->IsOn();
    if (SceneObject* face = onFace.Get(); face && face->activeSelf() != on) face->SetActive(on);
    if (SceneObject* face = offFace.Get(); face && face->activeSelf() == on) face->SetActive(!on);
}
