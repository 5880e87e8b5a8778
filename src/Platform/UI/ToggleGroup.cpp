/*
 * Keeps the list of member toggles and enforces that one going on puts the others off. Toggles
 * register themselves through Toggle::SetGroup and report going on through NotifyToggleOn. The
 * list holds object references, and queries skip the ones whose toggle is gone.
 */
#include "Platform/UI/ToggleGroup.h"

#include <algorithm>

#include "Platform/UI/Toggle.h"

namespace Platform {

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Dead references are dropped on the same pass.
    std::erase_if(_toggles, [&](const ObjectRef<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const auto& t : _toggles)
        if (t) toggles.push_back(t.Get());
    return toggles;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Toggles returns a new list, so a listener that joins or leaves the group does not disturb
    // this loop.
    for (Toggle* other : Toggles()) {
        if (other == &toggle || !other->IsOn()) continue;
        other->_isOn = false;
        other->UpdateGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles())
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool saved = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles())
        t->Set(false, sendCallback);
    allowSwitchOff = saved;
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    const auto toggles = Toggles();
    if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

} // namespace Platform
