#pragma once
// Owns the player's display settings: one record per player id in the preferences store under the
// id followed by "/Settings". Loaded on the first read of the run and shared as one object: a screen
// changes members on it and then saves it. A stored record that is not valid JSON gives the
// defaults (logged); members missing from it keep theirs. Nothing is stored until a save.
#include <memory>
#include <string>

#include "Service/Settings/Settings.h"

namespace Platform {
class PlayerPrefs;
}

class IUserService;

class SettingsService {
public:
    static constexpr const char* KeySuffix = "/Settings";

    SettingsService(std::shared_ptr<IUserService> userService,
                    std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    // The current record, loaded on the first call.
    const std::shared_ptr<Settings>& GetSettings();
    // SaveSettings under another name, as the record's setter.
    void SetSettings(std::shared_ptr<Settings> settings) { SaveSettings(std::move(settings)); }
    // Makes `settings` the current record and stores it under the user id of the moment.
    void SaveSettings(std::shared_ptr<Settings> settings);

private:
    std::string Key() const;

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::shared_ptr<Settings> _settings;
};
