#pragma once
// The tooltip of a tile of the recently-used panel: the element's name in capitals with info (the
// element's details), pin (choose a pinned slot for it) and remove (from the panel, once the bubble
// has shrunk, and only while the tile still shows that element).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/UITooltips/BaseUITooltip.h"
#include "Core/UI/UITooltips/UITooltipFactory.h"

class ElementButton;
class FixedElementsView;
class PopupHub;

class ElementButtonTooltip : public BaseUITooltip {
public:
    using Factory = UITooltipFactory<ElementButtonTooltip>;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> elementName;
    Platform::ObjectRef<Platform::Button> infoButton;
    Platform::ObjectRef<Platform::Button> pinnedButton;
    Platform::ObjectRef<Platform::Button> removeButton;

    // The pinned panel is looked up when the pin button is tapped.
    void Construct(PopupHub* popupHub, std::function<FixedElementsView*()> fixedElementsView);

    using BaseUITooltip::Show;
    Platform::Task<> Show(ElementButton& target);

    static Platform::Template MakeTemplate();

private:
    void OnInfo();
    void OnPin();
    Platform::Task<> RemoveAfterHide(Platform::ObjectRef<ElementButton> target, std::string name);

    Platform::ObjectRef<PopupHub> _popupHub;
    std::function<FixedElementsView*()> _fixedElementsView;
    Platform::ObjectRef<ElementButton> _target;
    std::vector<Platform::Subscription> _buttonSubscriptions;
};
