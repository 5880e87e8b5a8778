#pragma once
// The account tab of the settings popup. A player without a linked sign-in provider may link one
// (the social network, the games service; Apple's button is hidden) or delete the account; a linked
// player sees the provider's name and may sign out, unlink it or delete the account. The state is
// read once, when the tab is made: a link or an unlink closes the settings popup, and the next
// opening shows the new state. The privacy-options button shows while the consent platform requires
// it. Each provider operation runs through RunAuthCommand, which covers the tab with a spinning
// overlay while it runs.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tween.h"

namespace Platform {
class Button;
class DiContainer;
class SceneObject;
class Text;
namespace Ads {
class ConsentInformation;
}
namespace Firebase {
class Authentication;
class Crashlytics;
} // namespace Firebase
} // namespace Platform

class ISoundService;
class IUserService;
class NotificationService;
class PopupHub;
struct QuitApplication;

class UserSettingsContent : public Platform::Component {
public:
    static constexpr const char* LinkedText = "Your account is linked with ";
    static constexpr const char* LinkErrorTitle = "Linking is not possible";
    static constexpr const char* AppleLinkError = "Your Apple account already linked to another account";
    static constexpr const char* FacebookLinkError =
        "Your Facebook account already linked to another account";
    static constexpr const char* GooglePlayGamesLinkError =
        "Your Google Play Games account already linked to another account";
    static constexpr const char* LinkFailedMessage = "Something went wrong";
    static constexpr const char* AppleProviderId = "apple.com";
    static constexpr const char* FacebookProviderId = "facebook.com";
    static constexpr const char* GoogleProviderId = "google.com";
    static constexpr float SpinnerTurnTime = 1.5f;

    Platform::ObjectRef<Platform::SceneObject> overlay;
    Platform::ObjectRef<Platform::SceneObject> spinner;
    Platform::ObjectRef<Platform::SceneObject> anonymousTransform;
    Platform::ObjectRef<Platform::Button> appleButton;
    Platform::ObjectRef<Platform::Button> facebookButton;
    Platform::ObjectRef<Platform::Button> googlePlayGamesButton;
    Platform::ObjectRef<Platform::Button> anonymousDeleteButton;
    Platform::ObjectRef<Platform::SceneObject> linkedTransform;
    Platform::ObjectRef<Platform::Text> text;
    Platform::ObjectRef<Platform::Button> signOutButton;
    Platform::ObjectRef<Platform::Button> unlinkedButton;
    Platform::ObjectRef<Platform::Button> deleteButton;
    Platform::ObjectRef<Platform::Button> consentOptionsButton;
    Platform::ObjectRef<Platform::Button> requestAuthorizationTrackingButton;

    struct Platforms {
        std::shared_ptr<Platform::Firebase::Authentication> auth;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
        std::shared_ptr<Platform::Ads::ConsentInformation> consent;
        std::shared_ptr<QuitApplication> quit;
    };

    // Stores the collaborators and runs the set-up. `notifications` may be null (no toast then).
    void Construct(std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService,
                   PopupHub* popupHub, std::shared_ptr<NotificationService> notifications,
                   Platforms platforms);

    // The name shown for a Firebase provider id.
    static std::string GetProviderId(const std::string& providerId);

    // Plays the click, covers the tab while the command runs and gives its result; a failure is
    // recorded with the crash reporter and gives false. The overlay goes in every case.
    Platform::Task<bool> RunAuthCommand(std::function<Platform::Task<bool>()> factory);
    // Shows the overlay and turns the spinner until the token is cancelled.
    void ShowOverlay(Platform::CancellationToken token);
    void ShowPrivacyOptionsForm();
    void RequestAuthorizationTracking() {}

    // The tab's controls under `page`, wired to the component it adds there.
    static UserSettingsContent& Build(Platform::SceneObject& page, Platform::DiContainer& container);

protected:
    void OnDestroy() override;

private:
    void SetupAnonymous();
    void SetupLinked();
    void WireLink(Platform::Button* button, std::function<Platform::Task<bool>()> command,
                  std::string message);
    void OpenDeleteUserPopup();
    void RefreshConsentButton();
    void HideOverlay();
    void PlayClick();

    Platform::Task<> Link(std::function<Platform::Task<bool>()> command, std::string message);
    Platform::Task<> UnlinkCommand(std::string providerId);
    Platform::Task<bool> Unlink(std::string providerId);

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    Platform::ObjectRef<PopupHub> _popupHub;
    std::shared_ptr<NotificationService> _notifications;
    Platforms _platforms;
    Platform::Tween _spin;
    std::vector<Platform::CancellationRegistration> _overlayRegistrations;
    int _overlays = 0; // commands running
    std::vector<Platform::Subscription> _listeners;
};
