/*
 * Turns remote-configuration values into scheduled notifications, one key after another.
 * ScheduleNotifications walks the keys and contains their failures, ScheduleDefinition parses a
 * value, checks the audience and branches on the type, and ScheduleEnergyRefill works out the
 * wait. The refill definition stays shared with the user-update handler, so the id stored by one
 * scheduling is there for the next to cancel.
 */
#include "Service/LocalNotifications/BaseNotificationService.h"

#include <charconv>
#include <chrono>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Service/DynamicPopup/SegmentExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

BaseNotificationService::BaseNotificationService(std::shared_ptr<IUserService> userService,
                                                 std::shared_ptr<Firebase::RemoteConfig> remoteConfig,
                                                 std::shared_ptr<Firebase::Crashlytics> crashlytics)
    : _userService(std::move(userService)), _remoteConfig(std::move(remoteConfig)),
      _crashlytics(std::move(crashlytics)) {}

BaseNotificationService::~BaseNotificationService() = default;

Task<> BaseNotificationService::ScheduleNotifications() {
    for (const auto& key : _remoteConfig->GetKeysByPrefix(LocalNotificationPrefix)) {
        // The message is carried out of the handler because co_await is not allowed inside a catch
        // block. A fresh string for each key keeps one failure from being reported for the next.
        std::string error;
        try {
            co_await ScheduleDefinition(key);
        } catch (const std::exception& e) {
            error = e.what();
        }
        co_await Checkpoint(); // the failure may have come from the caller ending
        if (!error.empty() && _crashlytics)
            _crashlytics->Log("Error while parsing notification " + key + ": " + error);
    }
}

// The key is taken by value, so the coroutine owns it across its awaits.
Task<> BaseNotificationService::ScheduleDefinition(std::string key) {
    const std::string text = _remoteConfig->GetValue(key).StringValue;
    if (text.empty()) co_return;
    auto read = Json::Read<LocalNotification>(text);
    if (!read) throw std::runtime_error(read.Error());
    auto notification = std::make_shared<LocalNotification>(std::move(read).Get());
    notification->Key = key;
    const auto user = co_await _userService->GetUser(false);
    if (!SegmentExtensions::IsSegmented(notification->Segment, user.get())) co_return;
    // Listed before the type is looked at, so an unknown type or a further energy refill appears
    // in Notifications() without being scheduled.
    _notifications.push_back(notification);
    if (notification->Type.empty() || notification->Type == LocalNotification::CommonType) {
        ScheduleLocalNotification(*notification);
        co_return;
    }
    if (notification->Type != LocalNotification::EnergyRefillType || _isEnergyRefillScheduled) co_return;
    const auto current = co_await _userService->GetUser(false);
    // Set before the infinite-energy test, so a player with infinite energy also uses up the
    // single refill slot, and later refill definitions stop at the check above.
    _isEnergyRefillScheduled = true;
    if (current->UserEnergy.InfiniteEnergyForever) co_return;
    ScheduleEnergyRefill(*notification, current->UserEnergy);
    // The handler outlives this coroutine, so it captures the shared pointer by value and not a
    // reference to the definition.
    _userUpdated =
        _userService->OnUserUpdated.Subscribe([this, notification](std::shared_ptr<const User> user) {
            if (user) ScheduleEnergyRefill(*notification, user->UserEnergy);
        });
}

void BaseNotificationService::ScheduleEnergyRefill(LocalNotification& notification,
                                                   const UserEnergy& userEnergy) {
    int id = 0;
    const auto& text = notification.LocalNotificationId;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number other than 0: "12" cancels 12, while an empty text, "12a"
    // and "0" cancel nothing.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && id != 0)
        CancelLocalNotification(id);
    if (userEnergy.CurrentEnergy > FullEnergyThreshold) return;
    // A refill amount of 0 would divide by zero, so it counts as no wait. With a maximum of 100,
    // energy 40 and 10 per refill, 6 refills at a 60-second cooldown give 360 seconds; a Delay of
    // 60 seconds then grows to 360, and one of 600 stays.
    const long long refills =
        userEnergy.RefreshmentEnergy == 0
            ? 0
            : (userEnergy.MaxRenewableEnergy - userEnergy.CurrentEnergy) / userEnergy.RefreshmentEnergy;
    const Ticks refill = std::chrono::seconds(refills * userEnergy.RefreshmentCooldownSec);
    if (notification.Delay < refill) notification.Delay = refill;
    ScheduleLocalNotification(notification);
}
