#pragma once
// Local notifications on the phone's notification centre: at start it asks for the permission every
// fifth start, reports the notification that opened the app, clears the earlier ones, registers the
// two channels and schedules the definitions. Every notification goes to "default_channel". The tray
// is cleared whenever the app gets the focus.
#include <memory>
#include <optional>

#include "Service/App/IApplicationService.h"
#include "Service/LocalNotifications/BaseNotificationService.h"

namespace Platform {
class PlayerPrefs;
namespace Firebase {
class Analytics;
}
namespace Notifications {
class AndroidNotificationCenter;
}
} // namespace Platform

class AndroidNotificationService : public BaseNotificationService {
public:
    static constexpr const char* DefaultChannelId = "default_channel";
    static constexpr const char* EnergyChannelId = "energy_channel";
    static constexpr const char* PermissionCounterKey = "PermissionCounterKey";
    static constexpr int PermissionCounterLimit = 5;

    struct Platforms {
        std::shared_ptr<Platform::Notifications::AndroidNotificationCenter> center;
        std::shared_ptr<Platform::PlayerPrefs> playerPrefs;
        std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig;
        std::shared_ptr<Platform::Firebase::Analytics> analytics;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
    };

    AndroidNotificationService(std::shared_ptr<IUserService> userService,
                               std::shared_ptr<IApplicationService> applicationService, Platforms platforms);

    // Errors are reported to the crash reporter; the start always completes.
    Platform::Task<> Init();

    void RequestNotificationPermission();
    bool IsNotificationPermissionGranted() const;
    // Nothing without the permission; otherwise sends it and keeps its id.
    void ScheduleLocalNotification(LocalNotification& notification) override;
    void CancelLocalNotification(int notificationId) override;

private:
    void ApplicationFocus();
    void CountStart();
    void ReportOpenedFromNotification();

    // Never unsubscribed: the application service is a scene object that ends before the services.
    std::shared_ptr<IApplicationService> _applicationService;
    Platform::Subscription _focus;
    Platforms _platforms;
};
