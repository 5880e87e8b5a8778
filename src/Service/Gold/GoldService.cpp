/*
 * Follows the player records and turns them into a gold amount with change events. Init takes the
 * first amount silently and then subscribes; from then on OnUserUpdated compares each record with
 * the stored amount. The stored amount is the only basis for detecting a change, so it has to be
 * set before the subscription starts.
 */
#include "Service/Gold/GoldService.h"

#include <stdexcept>

#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

GoldService::GoldService(std::shared_ptr<IUserService> userService,
                         std::shared_ptr<ISoundService> soundService)
    : _userService(std::move(userService)), _soundService(std::move(soundService)) {}

GoldService::~GoldService() {
    // The subscribed handler captures a raw this, so it must be detached before the members go.
    _userSubscription.Unsubscribe();
}

Task<> GoldService::Init() {
    if (_isInitialized) return CompletedTask();
    // Init is not a coroutine, so this exception leaves the call itself instead of arriving
    // through a returned task.
    if (!_userService) throw std::runtime_error("The gold service has no player account service");
    return InitAsync();
}

Task<> GoldService::InitAsync() {
    auto user = co_await _userService->GetUser(false);
    // Two calls can both pass the check in Init while the record is awaited; without this second
    // check the later one would subscribe again.
    if (_isInitialized) co_return; // an overlapping call came first
    if (!user) throw std::runtime_error("The gold service got no player record");
    _currentGold = user->UserGoldInfo.GoldAmount;
    _userSubscription = _userService->OnUserUpdated.Subscribe(
        [this](const std::shared_ptr<const User>& updated) { OnUserUpdated(updated); });
    _isInitialized = true;
}

void GoldService::OnUserUpdated(const std::shared_ptr<const User>& user) {
    // A player record always carries its gold information (its conversion requires it).
    if (!user) return;
    // A move from 50 to 80 plays the sound and raises (50, 80); from 80 to 30 raises (80, 30)
    // without the sound; 30 to 30 does nothing.
    const int previous = _currentGold;
    const int current = user->UserGoldInfo.GoldAmount;
    if (current == previous) return;
    if (current > previous && _soundService)
        SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::RewardClaimedCoins);
    // Stored before the event is raised, so a listener that calls GetCurrentGold already reads the
    // new amount.
    _currentGold = current;
    GoldChanged.Invoke(previous, current);
}
