/*
 * Fills in the bubble of a tile inside a group, which offers only info and remove. No panel is
 * looked up here: the caller's removeAction does the removal, and the tile serves to place the
 * bubble and to give the element for the label and the details.
 */
#include "Core/UI/UITooltips/FixedGroupElementTooltip.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void FixedGroupElementTooltip::Construct(PopupHub* popupHub) {
    _popupHub = popupHub;
}

Task<> FixedGroupElementTooltip::Show(ElementButton& target, std::function<void()> removeAction) {
    _target = &target;
    _removeAction = std::move(removeAction);
    _buttonSubscriptions.clear();
    if (infoButton)
        _buttonSubscriptions.push_back(infoButton->onClick.AddListener([this] {
            // Read at the tap, not in Show; a tile that is gone passes a null element on.
            ElementButton* tile = _target.Get();
            ShowDetails(_popupHub.Get(), tile ? tile->GetElement() : nullptr);
        }));
    if (removeButton)
        _buttonSubscriptions.push_back(removeButton->onClick.AddListener([this] {
            if (!TakeAction()) return;
            // The hide is started but not awaited, so the removal follows in the same tap.
            Tasks().Start(Hide(), "group element tooltip hide");
            if (_removeAction) _removeAction();
        }));
    if (elementName)
        elementName->text = TextInfo::ToUpper(target.GetElement() ? target.GetElement()->Name : "");
    return BaseUITooltip::Show(target.Transform());
}

Template FixedGroupElementTooltip::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        // The 2 must match the number of AddActionButton calls below.
        auto [view, parts] =
            BuildTemplate<FixedGroupElementTooltip>(parent, container, "FixedGroupElementTooltip", 2);
        view->elementName = &parts.name;
        view->infoButton = &AddActionButton(parts.buttons, "InfoButton", "i", "Info");
        view->removeButton = &AddActionButton(parts.buttons, "RemoveButton", "\u2715", "Remove");
        view->Construct(container.TryResolve<PopupHub>().get());
        return &parts.root;
    };
}
