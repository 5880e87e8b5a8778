/*
 * Carries out the base class's scheduling on Android and runs the start sequence around it. Init
 * prepares the notification centre and then calls ScheduleNotifications, which comes back through
 * the ScheduleLocalNotification override for the definitions it accepts. The id that the centre
 * returns is stored as text in the LocalNotification, where the base class finds it when it has to
 * cancel.
 */
#include "Service/LocalNotifications/AndroidNotificationService.h"

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace Platform;
using namespace Platform::Notifications;

// The base is initialised before the members, so it copies remoteConfig and crashlytics out of
// platforms before the last initialiser moves the struct away.
AndroidNotificationService::AndroidNotificationService(
    std::shared_ptr<IUserService> userService, std::shared_ptr<IApplicationService> applicationService,
    Platforms platforms)
    : BaseNotificationService(std::move(userService), platforms.remoteConfig, platforms.crashlytics),
      _applicationService(std::move(applicationService)), _platforms(std::move(platforms)) {
    _focus = _applicationService->AddApplicationFocus([this] { ApplicationFocus(); });
}

Task<> AndroidNotificationService::Init() {
    // Carried out of the handler because co_await is not allowed inside a catch block, and
    // Checkpoint has to run before the error is recorded.
    std::exception_ptr failure;
    try {
        CountStart();
        ReportOpenedFromNotification();
        // Each start schedules the definitions anew, so notifications left from an earlier run are
        // cancelled first; otherwise both sets could fire.
        _platforms.center->CancelAllNotifications();
        // Android needs a notification's channel to exist when it is posted, so the channels are
        // registered before anything is scheduled.
        _platforms.center->RegisterNotificationChannel(
            {DefaultChannelId, "Default Channel", Importance::High, "For generic notifications"});
        _platforms.center->RegisterNotificationChannel(
            {EnergyChannelId, "Energy Channel", Importance::Default, "For energy refill notifications"});
        co_await ScheduleNotifications();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint(); // the failure may have come from the caller ending
    if (failure && _crashlytics) _crashlytics->RecordException(failure);
}

void AndroidNotificationService::CountStart() {
    // Counted at every start, so the permission is asked at the first start and then every fifth.
    const int starts = _platforms.playerPrefs->GetInt(PermissionCounterKey, 0);
    // Tests the stored count before it is raised: 0 asks at the first start, 1 to 4 do not, and 5
    // asks again at the sixth.
    if (starts % PermissionCounterLimit == 0) RequestNotificationPermission();
    _platforms.playerPrefs->SetInt(PermissionCounterKey, starts + 1);
}

void AndroidNotificationService::ReportOpenedFromNotification() {
    const auto intent = _platforms.center->GetLastNotificationIntent();
    if (!intent) {
        Log::Debug("No last notification");
        return;
    }
    auto data = Json::Read<NotificationData>(intent->Notification.IntentData);
    if (!data)
        throw std::runtime_error("The notification that opened the app has unreadable data: " + data.Error());
    // Without an analytics service the event is skipped, but the data has been parsed by then, so
    // unreadable data throws either way.
    if (_platforms.analytics)
        _platforms.analytics->LogEvent("App_Opened_From_Notification", {{"config_key", data->ConfigKey}});
}

void AndroidNotificationService::RequestNotificationPermission() {
    if (!IsNotificationPermissionGranted())
        _platforms.center->RequestPermission(AndroidNotificationCenter::PostNotificationsPermission);
}

bool AndroidNotificationService::IsNotificationPermissionGranted() const {
    return _platforms.center->HasPermission(AndroidNotificationCenter::PostNotificationsPermission);
}

void AndroidNotificationService::ScheduleLocalNotification(LocalNotification& notification) {
    if (!IsNotificationPermissionGranted()) return;
    // The key travels as JSON in the intent data, which ReportOpenedFromNotification reads back.
    // The fire time is worked out at this call, so rescheduling counts the delay from the current
    // moment.
    AndroidNotification platformNotification{notification.Title, notification.Text,
                                             notification.GetFireTime(),
                                             Json::Write(NotificationData{notification.Key})};
    const int id = _platforms.center->SendNotification(std::move(platformNotification), DefaultChannelId);
    // ScheduleEnergyRefill parses this text back into the number that it passes to
    // CancelLocalNotification.
    notification.LocalNotificationId = std::to_string(id);
}

void AndroidNotificationService::CancelLocalNotification(int notificationId) {
    _platforms.center->CancelNotification(notificationId);
}

void AndroidNotificationService::ApplicationFocus() {
    _platforms.center->CancelAllDisplayedNotifications();
}
