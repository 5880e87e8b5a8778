#pragma once
// The client's mirror of the player's energy: the latest energy record, a client count that follows
// every new player record, and the gate every combination passes first. The backend decides again
// and may still refuse with its own energy error.
//
// Until Init has read a record there is none: the gate then lets the combination through and leaves
// the decision to the backend.
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "Service/User/Model/UserEnergy.h"

class ISoundService;
class IUserService;
class User;

class EnergyBarService {
public:
    using Clock = std::function<Platform::DateTime()>;

    // now: the current UTC time; the system's when empty.
    EnergyBarService(std::shared_ptr<IUserService> userService, std::shared_ptr<ISoundService> soundService,
                     Clock now = {});
    ~EnergyBarService();
    EnergyBarService(const EnergyBarService&) = delete;
    EnergyBarService& operator=(const EnergyBarService&) = delete;

    // (old energy, new energy), on every new player record.
    Platform::Event<int, int> EnergyChanged;

    // Once: reads the cached player record and follows its updates from then on. A failure to get the
    // record fails the task and a later call tries again.
    Platform::Task<> Init();
    void OnUserUpdated(const std::shared_ptr<const User>& user);

    // The merge cost when a combination may start, -1 when the energy is short and no infinite
    // energy applies.
    int IsCombinationAllowed() const;
    const UserEnergy& GetEnergyBarDefaultSettings() const { return _userEnergy; }
    int GetUserEnergy() const { return _currentEnergy; }
    bool IsInitialized() const { return _isInitialized; }

private:
    static Platform::Task<> InitAsync(EnergyBarService* self);

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<ISoundService> _soundService;
    Clock _now;
    int _currentEnergy = 0;
    UserEnergy _userEnergy;
    bool _isInitialized = false;
    Platform::Subscription _userSubscription;
};
