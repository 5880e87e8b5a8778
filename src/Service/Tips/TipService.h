#pragma once
// The client's mirror of the player's hint charges: the count of the latest player record, each
// change announced with TipCountChanged; and the hint purchase through "unlock_hint".
#include <functional>
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Tips/ITipService.h"

namespace Platform::Firebase {
class Analytics;
}

class CommonBackendService;
class IElementIconService;
class IUserService;
class User;
struct UserDto;

class TipService : public ITipService {
public:
    static constexpr const char* UnlockedTipEvent = "unlocked_tip";
    static constexpr const char* ElementNameParameter = "element_name";

    // Applies a player record that a backend answer carried (the account service's UpdateUser).
    using UpdateUser = std::function<void(const UserDto&)>;

    TipService(std::shared_ptr<IElementIconService> elementIconService,
               std::shared_ptr<IUserService> userService, UpdateUser updateUser,
               std::shared_ptr<CommonBackendService> commonBackendService,
               std::shared_ptr<Platform::Firebase::Analytics> analytics);
    ~TipService() override;
    TipService(const TipService&) = delete;
    TipService& operator=(const TipService&) = delete;

    // Once: takes the cached record's count and follows the records from then on. A failure to get
    // the record fails the task and a later call tries again. Raises no TipCountChanged.
    Platform::Task<> Init();
    void OnUserUpdated(const std::shared_ptr<const User>& user);
    bool IsInitialized() const { return _isInitialized; }

    Platform::Task<TipModel> UnlockTip(std::string elementName) override;
    Platform::Task<std::shared_ptr<Platform::Sprite>> GetTipIcon(TipModel tipModel) override;
    Platform::Task<std::vector<TipModel>> GetTipModels() override;
    int GetCurrentTipCount() const override { return _currentTipCount; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> InitAsync();
    std::shared_ptr<const User> RequireUser(std::shared_ptr<const User> user) const;

    std::shared_ptr<IElementIconService> _elementIconService;
    std::shared_ptr<IUserService> _userService;
    UpdateUser _updateUser;
    std::shared_ptr<CommonBackendService> _commonBackendService;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    int _currentTipCount = 0;
    bool _isInitialized = false;
    Platform::Subscription _userSubscription;
    Platform::TaskScope _tasks; // last: ends a running call before the members it uses
};
