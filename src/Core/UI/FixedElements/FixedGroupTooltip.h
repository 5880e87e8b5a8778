#pragma once
// The tooltip of a pinned group's tile: the group's name as stored, remove (dissolves the group once
// the bubble has shrunk, emptying its slot) and rename (opens the group popup with the keyboard on
// its name).
#include <functional>
#include <vector>

#include "Core/UI/UITooltips/BaseUITooltip.h"
#include "Core/UI/UITooltips/UITooltipFactory.h"

class FixedElementsView;
class FixedGroupView;

class FixedGroupTooltip : public BaseUITooltip {
public:
    using Factory = UITooltipFactory<FixedGroupTooltip>;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> groupName;
    Platform::ObjectRef<Platform::Button> removeButton;
    Platform::ObjectRef<Platform::Button> renameButton;

    // The slot view is looked up when remove is tapped.
    void Construct(std::function<FixedElementsView*()> fixedElementsView);

    using BaseUITooltip::Show;
    Platform::Task<> Show(FixedGroupView& target);

    static Platform::Template MakeTemplate();

private:
    Platform::Task<> RemoveAfterHide(int index);

    std::function<FixedElementsView*()> _fixedElementsView;
    Platform::ObjectRef<FixedGroupView> _target;
    std::vector<Platform::Subscription> _buttonSubscriptions;
};
