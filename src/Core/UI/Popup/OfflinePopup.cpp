/*
 * Builds the no-connection popup from the shared template parts and wires its close button and
 * spinner into the popup component.
 */
#include "Core/UI/Popup/OfflinePopup.h"

#include "Core/UI/Popup/PopupTemplate.h"
#include "Platform/UI/Button.h"

using namespace Platform;

Template OfflinePopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "OfflinePopup");
        // The component goes on before the parts are made, so its fields can be pointed at each
        // one in turn.
        auto& popup = root.AddComponent<OfflinePopup>();
        auto& panel = PopupTemplate::MakePanel(root);
        PopupTemplate::AddTitle(panel, TitleText);
        PopupTemplate::AddMessage(panel, MessageText);
        popup.closeButton =
            PopupTemplate::AddBottomButton(panel, "CloseButton", CloseText).GetComponent<Button>();
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
