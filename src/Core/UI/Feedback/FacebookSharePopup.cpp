/*
 * Turns a click on the share button into a call to FeedbackManager::ShareGameOnFacebook.
 * MakeTemplate returns a function that builds the object tree and fills the button references;
 * InjectServices fetches the manager and Initialize connects the click. Control then leaves the
 * popup, which gets no result of the sharing back.
 */
#include "Core/UI/Feedback/FacebookSharePopup.h"

#include "Core/UI/Feedback/FeedbackManager.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/UI/Button.h"
#include "Service/Sound/ISoundService.h"

using namespace Platform;

void FacebookSharePopup::InjectServices(DiContainer& container) {
    _feedbackManager = container.Resolve<FeedbackManager>().get();
}

void FacebookSharePopup::Initialize() {
    BasePopup::Initialize();
    // Listens only if the template has already set shareButton. The manager is tested at each
    // click, since the reference may be empty by then.
    if (shareButton)
        _share = shareButton->onClick.AddListener([this] {
            if (_feedbackManager) _feedbackManager->ShareGameOnFacebook();
        });
}

Template FacebookSharePopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "FacebookSharePopup");
        auto& popup = root.AddComponent<FacebookSharePopup>();
        auto& panel = PopupTemplate::MakePanel(root);
        PopupTemplate::AddTitle(panel, TitleText);
        PopupTemplate::AddMessage(panel, MessageText);
        popup.shareButton =
            PopupTemplate::AddBottomButton(panel, "ShareButton", ShareText).GetComponent<Button>();
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
