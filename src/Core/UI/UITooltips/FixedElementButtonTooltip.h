#pragma once
// The tooltip of a pinned slot's element: its name in capitals with info, remove (at once, before
// the bubble shrinks) and create group (once the bubble has shrunk: the slot becomes a group holding
// its element). The element is read from the slot when the tooltip shows.
#include <functional>
#include <memory>
#include <vector>

#include "Core/UI/UITooltips/BaseUITooltip.h"
#include "Core/UI/UITooltips/UITooltipFactory.h"

class FixedElementsView;
class FixedElementSlot;
class PopupHub;

class FixedElementButtonTooltip : public BaseUITooltip {
public:
    using Factory = UITooltipFactory<FixedElementButtonTooltip>;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> elementName;
    Platform::ObjectRef<Platform::Button> infoButton;
    Platform::ObjectRef<Platform::Button> removeButton;
    Platform::ObjectRef<Platform::Button> createGroupButton;

    void Construct(PopupHub* popupHub, std::function<FixedElementsView*()> fixedElementsView);

    using BaseUITooltip::Show;
    // `index`: the pinned slot; `removeAction` empties it.
    Platform::Task<> Show(Platform::RectTransform& target, int index, std::function<void()> removeAction);

    static Platform::Template MakeTemplate();

private:
    FixedElementSlot* Slot() const;
    std::shared_ptr<Element> SlotElement() const;
    Platform::Task<> CreateGroupAfterHide();

    Platform::ObjectRef<PopupHub> _popupHub;
    std::function<FixedElementsView*()> _fixedElementsView;
    int _index = -1;
    std::function<void()> _removeAction;
    std::vector<Platform::Subscription> _buttonSubscriptions;
};
