#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff unset, also at least one once it starts.
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> Toggles() const;

protected:
    // Without allowSwitchOff, a group that starts with no toggle on switches its first one on.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<ObjectRef<Toggle>> _toggles;
};

} // namespace Platform
