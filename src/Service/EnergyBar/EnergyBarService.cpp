#include "Service/EnergyBar/EnergyBarService.h"

#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

EnergyBarService::EnergyBarService(std::shared_ptr<IUserService> userService,
                                   std::shared_ptr<ISoundService> soundService, Clock now)
    : _userService(std::move(userService)), _soundService(std::move(soundService)),
      _now(now ? std::move(now) : Clock(&DateTime::UtcNow)) {}

EnergyBarService::~EnergyBarService() {
    _userSubscription.Unsubscribe();
}

Task<> EnergyBarService::Init() {
    if (_isInitialized) return CompletedTask();
    if (!_userService) throw std::runtime_error("The energy service has no player account service");
    return InitAsync(this);
}

Task<> EnergyBarService::InitAsync(EnergyBarService* self) {
    auto user = co_await self->_userService->GetUser(false);
    if (self->_isInitialized) co_return; // an overlapping call came first
    if (!user) throw std::runtime_error("The energy service got no player record");
    self->_userEnergy = user->UserEnergy;
    self->_currentEnergy = user->UserEnergy.CurrentEnergy;
    self->_userSubscription = self->_userService->OnUserUpdated.Subscribe(
        [self](const std::shared_ptr<const User>& updated) { self->OnUserUpdated(updated); });
    self->_isInitialized = true;
}

void EnergyBarService::OnUserUpdated(const std::shared_ptr<const User>& user) {
    if (!user) return;
    _userEnergy = user->UserEnergy;
    const int previous = _currentEnergy;
    const int current = user->UserEnergy.CurrentEnergy;
    if (previous < current && current > _userEnergy.MaxRenewableEnergy && _soundService)
        SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::RewardClaimedSuperEnergy);
    _currentEnergy = current;
    EnergyChanged.Invoke(previous, current);
}

int EnergyBarService::IsCombinationAllowed() const {
    const int cost = _userEnergy.MergeCost;
    if (!_isInitialized) return cost;
    if (_currentEnergy >= cost) return cost;
    if (_userEnergy.InfiniteEnergyForever) return cost;
    if (_now() > _userEnergy.InfinityEnergyExpirationDate) return -1;
    return cost;
}
