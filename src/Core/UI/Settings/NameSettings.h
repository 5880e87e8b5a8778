#pragma once
// The name editor of the settings popup: shows the player's name once the record is there, and saves
// the edited one. A name is saved trimmed of spaces at both ends; an empty one is refused without a
// request. The save button is not clickable while a save runs; a save that was not stored shows the
// error toast.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class DiContainer;
class InputField;
class SceneObject;
} // namespace Platform

class ISoundService;
class IUserService;
class NotificationService;

class NameSettings : public Platform::Component {
public:
    static constexpr const char* PlaceholderText = "Your name";
    static constexpr const char* SaveText = "Save";
    static constexpr const char* ErrorTitle = "Error";
    static constexpr const char* ErrorMessage = "Something went wrong";

    Platform::ObjectRef<Platform::InputField> inputField;
    Platform::ObjectRef<Platform::Button> saveButton;

    // Stores the collaborators and starts the set-up; `notifications` may be null (no toast then).
    void Construct(std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService,
                   std::shared_ptr<NotificationService> notifications);

    void OnSaveButtonClick();

    // The name row `index` of `page`, wired to the component it adds there.
    static NameSettings& Build(Platform::SceneObject& page, int index, Platform::DiContainer& container);

    // The text without the spaces, tabs and line breaks at its ends.
    static std::string Trim(const std::string& text);

private:
    Platform::Task<> SetUp();
    Platform::Task<> Save(std::string name);

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<NotificationService> _notifications;
    std::vector<Platform::Subscription> _listeners;
};
