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

void DeleteUserPopupView::Construct(std::shared_ptr<AccountDeletion> userService,
                                    std::shared_ptr<NotificationService> notifications,
                                    std::shared_ptr<QuitApplication> quit) {
    _userService = std::move(userService);
    _notifications = std::move(notifications);
    _quit = std::move(quit);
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

void DeleteUserPopupView::Delete() {
    DeleteAsync(ObjectRef<DeleteUserPopupView>(this), _userService, _notifications, _quit).Forget();
}

Task<> DeleteUserPopupView::DeleteAsync(ObjectRef<DeleteUserPopupView> self,
                                        std::shared_ptr<AccountDeletion> userService,
                                        std::shared_ptr<NotificationService> notifications,
                                        std::shared_ptr<QuitApplication> quit) {
    if (!self || self->IsClosed()) co_return; // a second tap while closing
    // This popup closes before the deletion starts.
    co_await self->CloseThroughHub();
    if (!userService) throw std::runtime_error("The delete-account popup has no account service");
    // Awaited into a variable: GCC 12 mishandles a co_await inside an if condition.
    const bool deleted = co_await userService->DeleteUser();
    if (!deleted) {
        if (notifications) notifications->ShowError(ErrorTitle, ErrorMessage);
        co_return;
    }
    if (quit) (*quit)();
}

Template DeleteUserPopupView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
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
        popup.Construct(container.Resolve<AccountDeletion>(), container.TryResolve<NotificationService>(),
                        container.Resolve<QuitApplication>());
        popup.Inject(container);
        return &root;
    };
}
