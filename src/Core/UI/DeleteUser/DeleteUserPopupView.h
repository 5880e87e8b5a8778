#pragma once
// Asks the player to confirm deleting the account. Cancel closes only this popup. Confirm closes it,
// deletes the account and its data on the device, and ends the application; when the deletion is
// refused, an error toast says so and the game goes on, the player still signed in.
#include <memory>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
}

class AccountDeletion;
class NotificationService;
struct QuitApplication;

class DeleteUserPopupView : public BasePopup {
public:
    static constexpr const char* TitleText = "Delete account";
    static constexpr const char* MessageText =
        "Your account and your progress\nwill be deleted.\nThis cannot be undone.";
    static constexpr const char* DeleteText = "Delete";
    static constexpr const char* CancelText = "Cancel";
    static constexpr const char* ErrorTitle = "Error";
    static constexpr const char* ErrorMessage = "Something went wrong";

    Platform::ObjectRef<Platform::Button> deleteButton;
    Platform::ObjectRef<Platform::Button> cancelButton;

    void Delete();

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    Platform::Task<> CloseThroughHub();

    std::shared_ptr<AccountDeletion> _userService;
    std::shared_ptr<NotificationService> _notifications;
    std::shared_ptr<QuitApplication> _quit;
};
