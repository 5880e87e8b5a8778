/*
 * Loads the player's name into a field and writes an edited one back, both as coroutines started
 * through the component's tasks. Construct starts SetUp, which reads the record, fills the field
 * and then connects the button. From there a click locks the button and starts Save with the
 * trimmed text, and Save unlocks the button at its end.
 */
#include "Core/UI/Settings/NameSettings.h"

#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Settings/SettingsTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void NameSettings::Construct(std::shared_ptr<IUserService> userService,
                             std::shared_ptr<ISoundService> soundService,
                             std::shared_ptr<NotificationService> notifications) {
    _userService = std::move(userService);
    _soundService = std::move(soundService);
    _notifications = std::move(notifications);
    Tasks().Start(SetUp(), "set up the name settings");
}

Task<> NameSettings::SetUp() {
    if (!_userService) throw std::runtime_error("The name settings have no account service");
    std::shared_ptr<const User> user;
    try {
        user = co_await _userService->GetUser(false);
    } catch (const OperationCanceledException&) {
        // Cancellation goes on to whoever runs the task instead of being logged as a failed read.
        throw;
    } catch (const std::exception& e) {
        // Without the record the field stays empty and nothing can be saved from it.
        Log::Warning("The name settings could not read the player record: {}", e.what());
        co_return;
    }
    if (inputField && user && user->UserData) inputField->SetTextWithoutNotify(user->UserData->Name);
    // Wired after the read, so a click while the record is still loading starts no save.
    if (saveButton) _listeners.push_back(saveButton->onClick.AddListener([this] { OnSaveButtonClick(); }));
}

void NameSettings::OnSaveButtonClick() {
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
    if (saveButton) saveButton->interactable = false;
    // The text is taken at the click and passed by value, so later typing does not change the name
    // being sent.
    Tasks().Start(Save(Trim(inputField ? inputField->GetText() : std::string())), "save the name");
}

Task<> NameSettings::Save(std::string name) {
    if (!name.empty()) {
        UserDataDto changed;
        changed.name = name;
        const bool stored = co_await _userService->ModifyUser(std::nullopt, changed);
        if (!stored && _notifications) _notifications->ShowError(ErrorTitle, ErrorMessage);
        // The field gets the trimmed name that was stored, without raising a change.
        if (stored && inputField) inputField->SetTextWithoutNotify(name);
    }
    // An empty name skips the request and comes straight here, so the button is usable again.
    if (saveButton) saveButton->interactable = true;
}

std::string NameSettings::Trim(const std::string& text) {
    constexpr const char* Blank = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(Blank);
    // For two spaces, "Ann" and one more space, first is 2 and last is 4, so 4 - 2 + 1 = 3
    // characters are kept.
    return text.substr(first, last - first + 1);
}

NameSettings& NameSettings::Build(SceneObject& page, int index, DiContainer& container) {
    auto& row = SettingsTemplate::Row(page, "Name", index, {});
    auto& component = row.AddComponent<NameSettings>();
    constexpr float SaveWidth = 240;
    auto& field = SettingsTemplate::Control(row, "InputField", SaveWidth + 24, 0);
    // The field starts at the row's left edge and ends 240 + 24 = 264 before its right one, clear
    // of the button and a gap.
    field.Transform().anchorMin = {0, 0.5f};
    field.Transform().SetOffsets({0, -SettingsTemplate::RowHeight / 2},
                                 {-(SaveWidth + 24), SettingsTemplate::RowHeight / 2});
    component.inputField = &TemplateKit::MakeInputField(field, PlaceholderText);
    component.saveButton =
        &TemplateKit::MakeButton(SettingsTemplate::Control(row, "SaveButton", 0, SaveWidth), Theme::Accent,
                                 SaveText, Theme::SmallSize + 4);
    component.Construct(container.Resolve<IUserService>(), container.Resolve<ISoundService>(),
                        container.TryResolve<NotificationService>());
    return component;
}
