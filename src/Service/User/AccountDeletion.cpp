/*
 * Deletes an account in a fixed order: the Firebase user, then the sign-in, then the local data.
 * Nothing local is touched until the first step has succeeded, so a refusal can simply be tried
 * again.
 */
#include "Service/User/AccountDeletion.h"

#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/History/HistoryService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/User/AccountErrors.h"

using namespace Platform;

AccountDeletion::AccountDeletion(std::shared_ptr<Firebase::Authentication> auth,
                                 std::shared_ptr<Firebase::Crashlytics> crashlytics,
                                 std::shared_ptr<PlayerPrefs> playerPrefs,
                                 std::function<void()> clearElementCache)
    : _auth(std::move(auth)), _crashlytics(std::move(crashlytics)), _playerPrefs(std::move(playerPrefs)),
      _clearElementCache(std::move(clearElementCache)) {}

// Each key is built from the user id, so other players on the same device keep their entries. The
// names come from the classes that own them; a new per-player preference must be added here or it
// outlives the account.
std::vector<std::string> AccountDeletion::PlayerKeys(const std::string& userId) {
    std::vector<std::string> keys = {userId + SettingsService::KeySuffix,
                                     std::string(ElementPlayerPrefsCache::FixedElementNamesPrefix) + userId,
                                     std::string(ElementPlayerPrefsCache::LastUsingElementNamesPrefix) +
                                         userId,
                                     HistoryService::KeyFor(userId)};
    // One record per pinned slot, counted from 0: a count of 3 would add slots 0, 1 and 2 to the
    // four keys above.
    for (int slot = 0; slot < ElementPlayerPrefsCache::FixedElementsCount; ++slot)
        keys.push_back(ElementPlayerPrefsCache::FixedGroupRecordKey(
            ElementPlayerPrefsCache::FixedGroupName(slot), userId));
    return keys;
}

Task<bool> AccountDeletion::DeleteUser() {
    // Held by value, so the id is still there for the local cleanup after SignOut.
    const auto user = _auth ? _auth->CurrentUser() : std::nullopt;
    if (!user) {
        Log::Error("There is no signed-in account to delete");
        co_return false;
    }
    // C++ allows no co_await inside a catch block, so the exception is carried out to be handled
    // after the checkpoint.
    std::exception_ptr failure;
    try {
        co_await _auth->DeleteUserAsync();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the failure may have come from the caller ending
    if (failure) {
        Log::Warning("The account could not be deleted");
        if (_crashlytics) AccountErrors::Record(*_crashlytics, failure);
        co_return false;
    }
    _auth->SignOut();
    RemoveLocalData(user->UserId);
    co_return true;
}

void AccountDeletion::RemoveLocalData(const std::string& userId) {
    // The cache is the signed-in player's: it is cleared before anything else can start another.
    try {
        if (_clearElementCache) _clearElementCache();
    } catch (const std::exception& e) {
        // Logged and not passed on: the account is already gone, and the preference keys below
        // must still be removed.
        Log::Error("The element cache of the deleted account could not be removed: {}", e.what());
    }
    if (!_playerPrefs) return;
    for (const auto& key : PlayerKeys(userId))
        _playerPrefs->DeleteKey(key);
    // One Save after the loop covers all the deleted keys.
    _playerPrefs->Save();
}
