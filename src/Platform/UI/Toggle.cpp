/*
 * Holds the on/off state and keeps the graphic, the group and the listeners in step with it. Taps
 * and the public setters go through Set, which applies the group's rule, stores the value, updates
 * the graphic and only then notifies. The group switches its other toggles off by writing their
 * state itself, without Set.
 */
#include "Platform/UI/Toggle.h"

#include "Platform/UI/Graphic.h"
#include "Platform/UI/ToggleGroup.h"

namespace Platform {

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) return;
    if (auto* old = _group.Get()) old->Unregister(*this);
    _group = group;
    if (!group) return;
    group->Register(*this);
    if (_isOn) group->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    ToggleGroup* group = _group.Get();
    if (!value && group && !group->allowSwitchOff) {
        const auto on = group->ActiveToggles();
        if (on.size() == 1 && on.front() == this) return; // the group keeps its last toggle on
    }
    _isOn = value;
    UpdateGraphic();
    // The group switches the others off before this toggle's listeners run, so they find the group
    // already settled.
    if (value && group) group->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::Start() {
    Selectable::Start();
    // Covers a graphic assigned after Awake, which would otherwise keep its own enabled state
    // until the next change.
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (auto* group = _group.Get()) group->Unregister(*this);
    Selectable::OnDestroy();
}

} // namespace Platform
