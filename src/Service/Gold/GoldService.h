#pragma once
// The client's mirror of the player's gold: the amount of the latest player record, each change
// announced with GoldChanged and a rise with the coin sound.
#include <memory>

#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

class ISoundService;
class IUserService;
class User;

class GoldService {
public:
    GoldService(std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService);
    ~GoldService();
    GoldService(const GoldService&) = delete;
    GoldService& operator=(const GoldService&) = delete;

    // (old gold, new gold), only when a record changes the amount.
    Platform::Event<int, int> GoldChanged;

    // Once: takes the cached player record's amount and follows the records from then on. A failure
    // to get the record fails the task and a later call tries again. Raises no GoldChanged.
    Platform::Task<> Init();
    // A record without gold information leaves the mirror as it is.
    void OnUserUpdated(const std::shared_ptr<const User>& user);
    int GetCurrentGold() const { return _currentGold; }
    bool IsInitialized() const { return _isInitialized; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> InitAsync();

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    int _currentGold = 0;
    bool _isInitialized = false;
    Platform::Subscription _userSubscription;
    Platform::TaskScope _tasks; // last: ends a running Init before the members it uses
};
