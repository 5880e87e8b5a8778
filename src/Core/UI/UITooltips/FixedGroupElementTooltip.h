#pragma once
// The tooltip of an element inside a pinned group: its name in capitals with info and remove (from
// the group).
#include <functional>
#include <vector>

#include "Core/UI/UITooltips/BaseUITooltip.h"
#include "Core/UI/UITooltips/UITooltipFactory.h"

class ElementButton;
class PopupHub;

class FixedGroupElementTooltip : public BaseUITooltip {
public:
    using Factory = UITooltipFactory<FixedGroupElementTooltip>;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> elementName;
    Platform::ObjectRef<Platform::Button> infoButton;
    Platform::ObjectRef<Platform::Button> removeButton;

    void Construct(PopupHub* popupHub);

    using BaseUITooltip::Show;
    // `removeAction` takes the tile's element out of its group.
    Platform::Task<> Show(ElementButton& target, std::function<void()> removeAction);

    static Platform::Template MakeTemplate();

private:
    Platform::ObjectRef<PopupHub> _popupHub;
    Platform::ObjectRef<ElementButton> _target;
    std::function<void()> _removeAction;
    std::vector<Platform::Subscription> _buttonSubscriptions;
};
