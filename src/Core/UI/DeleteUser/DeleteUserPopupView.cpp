#include "Core/UI/DeleteUser/DeleteUserPopupView.h"

#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Service/App/QuitApplication.h"
#include "Service/User/AccountDeletion.h"

using namespace Platform;

void DeleteUserPopupView::InjectServices(DiContainer& container) {
    _userService = container.Resolve<AccountDeletion>();
    _notifications = container.TryResolve<NotificationService>(); // none: no toast
    _quit = container.Resolve<QuitApplication>();
}

void DeleteUserPopupView::Initialize() {
    BasePopup::Initialize();
    if (deleteButton) listeners.push_back(deleteButton->onClick.AddListener([this] { Delete(); }));
    if (cancelButton)
        listeners.push_back(cancelButton->onClick.AddListener([this] { CloseThroughHub().Forget(); }));
}

Task<> DeleteUserPopupView::CloseThroughHub() {
    // Closed through the hub, its stack entry goes with it: a control of the settings popup below
    // that then closes the current popup closes the settings popup, not this one's leftover entry.
    if (popupHub && popupHub->CurrentPopup.Get() == this) return popupHub->CloseCurrentPopup();
    return Close();
}

namespace {

// Runs once the popup is gone, on the hub's tasks.
Task<> DeleteAccount(std::shared_ptr<AccountDeletion> userService,
                     std::shared_ptr<NotificationService> notifications,
                     std::shared_ptr<QuitApplication> quit) {
    if (!userService) throw std::runtime_error("The delete-account popup has no account service");
    // Awaited into a variable: GCC 12 mishandles a co_await inside an if condition.
    const bool deleted = co_await userService->DeleteUser();
    if (!deleted) {
        if (notifications)
            notifications->ShowError(DeleteUserPopupView::ErrorTitle, DeleteUserPopupView::ErrorMessage);
        co_return;
    }
    if (quit) (*quit)();
}

} // namespace

void DeleteUserPopupView::Delete() {
    PopupHub* hub = popupHub.Get();
    if (!hub) throw std::runtime_error("The delete-account popup has no popup hub");
    // This popup closes before the deletion starts; a second tap while closing does nothing.
    hub->CloseThen(
        *this,
        [userService = _userService, notifications = _notifications, quit = _quit] {
            return DeleteAccount(userService, notifications, quit);
        },
        "delete the account");
}

Template DeleteUserPopupView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "DeleteUserPopupView");
        auto& popup = root.AddComponent<DeleteUserPopupView>();
        auto& panel = PopupTemplate::MakePanel(root, {900, 700});
        PopupTemplate::AddTitle(panel, TitleText);
        PopupTemplate::AddMessage(panel, MessageText);
        auto& cancel = PopupTemplate::AddBottomButton(panel, "CancelButton", CancelText);
        cancel.Transform().anchoredPosition.x = -215;
        cancel.Transform().sizeDelta.x = 370;
        popup.cancelButton = cancel.GetComponent<Button>();
        auto& confirm = PopupTemplate::AddBottomButton(panel, "DeleteButton", DeleteText);
        confirm.Transform().anchoredPosition.x = 215;
        confirm.Transform().sizeDelta.x = 370;
        confirm.GetComponent<Image>()->color = Theme::Error; // the main action, and one that cannot be undone
        popup.deleteButton = confirm.GetComponent<Button>();
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
