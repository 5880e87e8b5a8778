#pragma once
// The client's mirror of the player's energy: the latest energy record, a client count that follows
// every new player record and local refills in between, and the gate every combination passes
// first. The backend decides again and may still refuse with its own energy error.
//
// Until a record has arrived there is none: the gate then lets the combination through and leaves
// the decision to the backend, and HasRecord tells the energy bar to stay hidden. Init follows the
// player's records from its first call on, also when its own fetch fails, so the first later record
// starts the mirror.
#include <functional>
#include <memory>

#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Time/DateTime.h"
#include "Service/User/Model/UserEnergy.h"

class ISoundService;
class IUserService;
class User;

class EnergyBarService {
public:
    using Clock = std::function<Platform::DateTime()>;

    // now: the current UTC time; the calendar's (DateTime::UtcNow) when empty.
    EnergyBarService(std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService,
                     Clock now = {});
    ~EnergyBarService();
    EnergyBarService(const EnergyBarService&) = delete;
    EnergyBarService& operator=(const EnergyBarService&) = delete;

    // (old energy, new energy), on every new player record (also unchanged) and every local refill.
    Platform::Event<int, int> EnergyChanged;

    // Once: reads the cached player record. A failure to get it fails the task and a later call tries
    // again. Raises no EnergyChanged.
    Platform::Task<> Init();
    void OnUserUpdated(const std::shared_ptr<const User>& user);
    // A local refill between two records, up to the renewable maximum (a count already above it
    // stays); raises EnergyChanged with the resulting count as old and new. Nothing is sent.
    void AddSafeUserEnergy(int energy);

    // The merge cost when a combination may start, -1 when the energy is short and no infinite
    // energy applies.
    int IsCombinationAllowed() const;
    const UserEnergy& GetEnergyBarDefaultSettings() const { return _userEnergy; }
    int GetUserEnergy() const { return _currentEnergy; }
    bool IsInitialized() const { return _isInitialized; }
    bool HasRecord() const { return _hasRecord; }
    // The current UTC time the gate compares the expiry of infinite energy with.
    Platform::DateTime Now() const { return _now(); }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> InitAsync();
    void Follow();

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    Clock _now;
    int _currentEnergy = 0;
    UserEnergy _userEnergy;
    bool _isInitialized = false;
    bool _hasRecord = false;
    Platform::Subscription _userSubscription;
    Platform::TaskScope _tasks; // last: ends a running Init before the members it uses
};
