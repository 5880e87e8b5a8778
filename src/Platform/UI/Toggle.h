#pragma once
// A widget with an on/off state that a tap flips; in a ToggleGroup at most one toggle is on.
//
// The graphic (a check mark) is enabled exactly while the toggle is on. A toggle of a group that
// does not allow switching off cannot be switched off while it is the only one on.
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    ObjectRef<Graphic> graphic;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    // Joins a group (null: leaves it). Joining while on switches the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    ObjectRef<ToggleGroup> _group;
};

} // namespace Platform
