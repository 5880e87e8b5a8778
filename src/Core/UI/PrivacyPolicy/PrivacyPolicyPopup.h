#pragma once
// Asks the player to accept the privacy policy and the terms of service before play. The two links
// open the documents in the browser; accept stores the acceptance time in the player's record. The
// popup completes with true and closes only once the acceptance was stored; otherwise it stays open
// and an error toast says so, so the player can try again.
#include <memory>
#include <string>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Browser;
class Button;
} // namespace Platform

class IUserService;
class NotificationService;

class PrivacyPolicyPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "Privacy Policy";
    static constexpr const char* MessageText =
        "Before you play, please read and accept\nour Privacy Policy and Terms of Service.";
    static constexpr const char* PrivacyPolicyText = "Privacy Policy";
    static constexpr const char* TermsOfServiceText = "Terms of Service";
    static constexpr const char* AcceptText = "Accept";
    static constexpr const char* ErrorTitle = "Error";
    static constexpr const char* ErrorMessage = "Something went wrong";
    // The stored acceptance time, in UTC.
    static constexpr const char* AcceptDateFormat = "yyyy-MM-dd HH:mm:ss.ffffff";

    struct Links {
        std::string PrivacyPolicyUrl;
        std::string TermsOfServiceUrl;
    };

    Platform::ObjectRef<Platform::Button> privacyPolicyButton;
    Platform::ObjectRef<Platform::Button> termsOfServiceButton;
    Platform::ObjectRef<Platform::Button> acceptButton;

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    void OpenLink(const std::string& url) const;
    Platform::Task<> AcceptAsync();

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::Browser> _browser;
    Links _links;
    std::shared_ptr<NotificationService> _notifications;
};
