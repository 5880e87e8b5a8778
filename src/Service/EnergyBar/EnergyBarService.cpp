/*
 * Mirrors the player's energy from two inputs, the records of the user service and local refills,
 * and answers whether a combination may start. Init subscribes first and then fetches, and
 * whichever record arrives first sets the starting state. A later record replaces the count
 * outright, local refills included.
 */
#include "Service/EnergyBar/EnergyBarService.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

EnergyBarService::EnergyBarService(std::shared_ptr<IUserService> userService,
                                   std::shared_ptr<ISoundService> soundService, Clock now)
    : _userService(std::move(userService)), _soundService(std::move(soundService)),
      _now(now ? std::move(now) : Clock(&DateTime::UtcNow)) {}

EnergyBarService::~EnergyBarService() {
    // The handler captures this, so it must not outlive the object.
    _userSubscription.Unsubscribe();
}

Task<> EnergyBarService::Init() {
    if (_isInitialized) return CompletedTask();
    if (!_userService) throw std::runtime_error("The energy service has no player account service");
    // Subscribing before the fetch means a record published during the wait is not missed. Follow
    // does nothing when already subscribed, so a repeated Init adds no second handler.
    Follow();
    return InitAsync();
}

void EnergyBarService::Follow() {
    if (_userSubscription.IsSubscribed()) return;
    _userSubscription = _userService->OnUserUpdated.Subscribe(
        [this](const std::shared_ptr<const User>& updated) { OnUserUpdated(updated); });
}

Task<> EnergyBarService::InitAsync() {
    auto user = co_await _userService->GetUser(false);
    if (_isInitialized) co_return; // an overlapping call came first
    if (!user) throw std::runtime_error("The energy service got no player record");
    // A record that arrived meanwhile is newer than the cached one this fetch began with.
    if (!_hasRecord) {
        _userEnergy = user->UserEnergy;
        _currentEnergy = user->UserEnergy.CurrentEnergy;
        _hasRecord = true;
    }
    _isInitialized = true;
}

void EnergyBarService::OnUserUpdated(const std::shared_ptr<const User>& user) {
    if (!user) return;
    _userEnergy = user->UserEnergy;
    _hasRecord = true;
    const int previous = _currentEnergy;
    const int current = user->UserEnergy.CurrentEnergy;
    // The maximum is the new record's, stored above. With a maximum of 100, going from 90 to 120
    // plays the sound; 90 to 100 does not.
    if (previous < current && current > _userEnergy.MaxRenewableEnergy && _soundService)
        SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::RewardClaimedSuperEnergy);
    _currentEnergy = current;
    EnergyChanged.Invoke(previous, current);
}

void EnergyBarService::AddSafeUserEnergy(int energy) {
    // Added in 64 bits so a large refill cannot overflow. With a maximum of 100, 95 plus 10 gives
    // 100, and 120 plus 10 stays 120.
    const std::int64_t raised = std::int64_t{_currentEnergy} + energy;
    const int capped = static_cast<int>(std::min<std::int64_t>(raised, _userEnergy.MaxRenewableEnergy));
    // A refill never takes away what a record brought above the maximum.
    _currentEnergy = std::max(_currentEnergy, capped);
    EnergyChanged.Invoke(_currentEnergy, _currentEnergy);
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::RewardClaimedEnergy);
}

int EnergyBarService::IsCombinationAllowed() const {
    const int cost = _userEnergy.MergeCost;
    if (!_hasRecord) return cost;
    if (_currentEnergy >= cost) return cost;
    if (_userEnergy.InfiniteEnergyForever) return cost;
    // Reached only when the energy is short. The comparison is strict, so the exact moment of
    // expiry still passes.
    if (_now() > _userEnergy.InfinityEnergyExpirationDate) return -1;
    return cost;
}
