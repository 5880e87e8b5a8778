#pragma once
// The settings popup of the main screen, in three tabs. General: the player's name, the player id
// with a copy button, music and sound switches and volumes, the phone's notification settings,
// clearing the element cache (which ends the application), replaying the walkthrough and the
// privacy-policy and terms documents. Display: the panel sizes and the new-inventions switch
// (ElementSettingsContent) and the look switches. Account: UserSettingsContent. Opening it plays
// its own sound; every opening sets everything up again.
#include <memory>
#include <string>

#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Settings/Settings.h"

namespace Platform {
class Browser;
class Button;
class InputField;
class Slider;
class Text;
class Toggle;
namespace Notifications {
class AndroidNotificationCenter;
}
} // namespace Platform

class IElementService;
class IUserService;
class SettingsService;
struct QuitApplication;
struct TutorialReplay;

class SettingsPopup : public BasePopup {
public:
    static constexpr const char* TitleText = "Settings";
    static constexpr const char* OnText = "ON";
    static constexpr const char* OffText = "OFF";

    Platform::ObjectRef<Platform::Button> musicToggle;
    Platform::ObjectRef<Platform::Text> musicToggleText;
    Platform::ObjectRef<Platform::Button> soundToggle;
    Platform::ObjectRef<Platform::Text> soundToggleText;
    Platform::ObjectRef<Platform::Slider> musicVolume;
    Platform::ObjectRef<Platform::Slider> soundVolume;
    Platform::ObjectRef<Platform::InputField> userIdInputField;
    Platform::ObjectRef<Platform::Button> restoreButton;
    Platform::ObjectRef<Platform::Button> notificationButton;
    Platform::ObjectRef<Platform::Button> clearCacheButton;
    Platform::ObjectRef<Platform::Button> runTutorialButton;
    Platform::ObjectRef<Platform::Button> privacyPolicyButton;
    Platform::ObjectRef<Platform::Button> termsOfServiceButton;
    Platform::ObjectRef<Platform::Toggle> maskSwitch;
    Platform::ObjectRef<Platform::Toggle> flaskSwitch;
    Platform::ObjectRef<Platform::Toggle> slimSwitch;

    struct Services {
        std::shared_ptr<IUserService> userService;
        std::shared_ptr<SettingsService> settingsService;
        std::shared_ptr<Platform::Lazy<TutorialReplay>> tutorialView;
        std::shared_ptr<Platform::Lazy<IElementService>> elementService;
        std::shared_ptr<Platform::Notifications::AndroidNotificationCenter> notifications;
        std::shared_ptr<Platform::Browser> browser;
        PrivacyPolicyPopup::Links links;
        std::shared_ptr<QuitApplication> quit;
    };

    Platform::Task<> Open(std::any param = {}) override;

    void ToggleMusic();
    void ToggleSound();
    void SetToggleMusic();
    void SetToggleSound();
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    // Closes this popup, then starts the walkthrough without waiting for it.
    void RunTutorial();
    void MaskSwitch(bool value);
    void FlaskSwitch(bool value);
    void SlimSwitch(bool value);

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    void SetupTemp();
    void ClearCache();
    void OpenLink(const std::string& url) const;
    void PlayClick();
    void SaveLook(bool Settings::*member, bool value);

    Services _services;
};
