#pragma once
// Deletes the signed-in player's account: the Firebase user, then what the device keeps of that
// player (display settings, recently-used and pinned lists, the element cache file and its record).
// No backend request is made: the backend keeps the player's record. A refused deletion changes
// nothing and leaves the player signed in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Platform {
class PlayerPrefs;
namespace Firebase {
class Authentication;
class Crashlytics;
} // namespace Firebase
} // namespace Platform

class AccountDeletion {
public:
    // `clearElementCache` deletes the signed-in player's element cache file and its record.
    AccountDeletion(std::shared_ptr<Platform::Firebase::Authentication> auth,
                    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics,
                    std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                    std::function<void()> clearElementCache);

    // True once the account was deleted, signed out and the player's local data removed; false (the
    // failure recorded with the crash reporter) when Firebase refused. Never throws.
    Platform::Task<bool> DeleteUser();

    // The preference keys that belong to one player.
    static std::vector<std::string> PlayerKeys(const std::string& userId);

private:
    void RemoveLocalData(const std::string& userId);

    std::shared_ptr<Platform::Firebase::Authentication> _auth;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::function<void()> _clearElementCache;
};
