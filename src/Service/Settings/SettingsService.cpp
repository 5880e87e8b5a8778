/*
 * Loads the display settings lazily from the preferences store and keeps them as one shared record
 * that later reads return. Saving replaces that record, writes it as JSON and asks the store to
 * save.
 */
#include "Service/Settings/SettingsService.h"

#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/User/IUserService.h"

using namespace Platform;

SettingsService::SettingsService(std::shared_ptr<IUserService> userService,
                                 std::shared_ptr<PlayerPrefs> playerPrefs)
    : _userService(std::move(userService)), _playerPrefs(std::move(playerPrefs)) {}

// Built afresh on each call from the current user id: id "42" gives "42/Settings".
std::string SettingsService::Key() const {
    return _userService->GetUserId() + KeySuffix;
}

const std::shared_ptr<Settings>& SettingsService::GetSettings() {
    if (_settings) return _settings;
    // The defaults are in place before the store is consulted, so a missing or unreadable record
    // leaves them to be returned.
    _settings = std::make_shared<Settings>();
    const std::string key = Key();
    if (!_playerPrefs->HasKey(key)) return _settings;
    auto read = Json::Read<Settings>(_playerPrefs->GetString(key));
    if (read)
        *_settings = std::move(read).Get();
    else
        Log::Error("The stored display settings are unreadable ({}); using the defaults", read.Error());
    return _settings;
}

void SettingsService::SaveSettings(std::shared_ptr<Settings> settings) {
    // A null record resets the settings to their defaults.
    if (!settings) settings = std::make_shared<Settings>();
    _settings = std::move(settings);
    _playerPrefs->SetString(Key(), Json::Write(*_settings));
    if (!_playerPrefs->Save()) Log::Warning("The display settings are kept for the store's next save");
}
