#pragma once
// Schedules the local notifications that remote configuration defines (keys beginning with
// "local_notification") for the player: common ones once, and the first energy-refill one again
// whenever the player record changes, so that it fires when energy has refilled. The platform side
// (scheduling and cancelling) is the derived class's.
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/Tasks/Task.h"
#include "Service/LocalNotifications/LocalNotification.h"

namespace Platform::Firebase {
class Crashlytics;
class RemoteConfig;
} // namespace Platform::Firebase

class IUserService;
class UserEnergy;

class BaseNotificationService {
public:
    static constexpr const char* LocalNotificationPrefix = "local_notification";
    // Above this much energy no refill is pending.
    static constexpr int FullEnergyThreshold = 74;

    BaseNotificationService(std::shared_ptr<IUserService> userService,
                            std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig,
                            std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);
    virtual ~BaseNotificationService();

    virtual void ScheduleLocalNotification(LocalNotification& notification) = 0;
    virtual void CancelLocalNotification(int notificationId) = 0;

    // The definitions that passed the audience rule, in reading order.
    const std::vector<std::shared_ptr<LocalNotification>>& Notifications() const { return _notifications; }

    // Cancels the pending refill notification, then schedules one for when energy will be full again
    // (Delay grows to that wait when it is shorter) unless energy is above the threshold.
    void ScheduleEnergyRefill(LocalNotification& notification, const UserEnergy& userEnergy);

protected:
    // Reads and schedules every definition; a definition that fails is reported and skipped.
    Platform::Task<> ScheduleNotifications();

    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    std::vector<std::shared_ptr<LocalNotification>> _notifications;
    bool _isEnergyRefillScheduled = false;

private:
    Platform::Task<> ScheduleDefinition(std::string key);

    Platform::Subscription _userUpdated;
};
