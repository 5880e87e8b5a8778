#pragma once
// Stand-in for the phone's local notifications: channels, scheduled notifications with a fire time and
// a data text, the ones shown in the tray, the notification that opened the app and the permission to
// post. Everything is kept in a JSON file in the data folder, so a notification scheduled in one run
// is still there at the next start, and a test can mark one as the one the player tapped to open the
// app (OpenFromNotification); the next start reports it once.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/DateTime.h"

namespace Platform::Notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct AndroidNotificationChannel {
    std::string Id;
    std::string Name;
    Notifications::Importance Importance = Notifications::Importance::Default;
    std::string Description;
};

struct AndroidNotification {
    std::string Title;
    std::string Text;
    DateTime FireTime;
    std::string IntentData;
};

struct ScheduledNotification {
    int Id = 0;
    std::string Channel;
    AndroidNotification Notification;
};
using AndroidNotificationIntentData = ScheduledNotification;

class AndroidNotificationCenter {
public:
    static constexpr const char* FileName = "notifications.json";
    static constexpr const char* PostNotificationsPermission = "android.permission.POST_NOTIFICATIONS";

    // An unreadable file is logged and the centre starts empty.
    explicit AndroidNotificationCenter(std::filesystem::path file = {});

    void RegisterNotificationChannel(AndroidNotificationChannel channel);
    // Schedules on a registered channel and returns the notification's id (from 1 on). Throws
    // std::invalid_argument for a channel that was not registered.
    int SendNotification(AndroidNotification notification, const std::string& channelId);
    // Cancels a scheduled notification and removes a displayed one with that id.
    void CancelNotification(int id);
    // Cancels every scheduled notification and removes every displayed one.
    void CancelAllNotifications();
    void CancelAllDisplayedNotifications();
    // The notification the player tapped to open the app in this run, none otherwise.
    std::optional<AndroidNotificationIntentData> GetLastNotificationIntent() const { return _opened; }

    bool HasPermission(std::string_view permission) const;
    // Asks the player; the test surface decides the answer.
    void RequestPermission(std::string_view permission);
    // Opens the phone's notification settings page of the app; here it is only logged and counted.
    void OpenNotificationSettings();

    // Test surface.
    bool grantOnRequest = true;
    int PermissionRequests() const { return _permissionRequests; }
    int SettingsPagesOpened() const { return _settingsPagesOpened; }
    const std::vector<AndroidNotificationChannel>& Channels() const { return _channels; }
    const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
    const std::vector<ScheduledNotification>& Displayed() const { return _displayed; }
    // Moves the scheduled notifications due at `now` to the tray.
    void DeliverDue(DateTime now);
    // The next start of the app reports this scheduled or displayed notification as the one that
    // opened it; false when there is no such notification.
    bool OpenFromNotification(int id);

private:
    void Load();
    void Save() const;

    std::filesystem::path _file;
    std::vector<AndroidNotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::vector<ScheduledNotification> _displayed;
    std::optional<ScheduledNotification> _opened;      // reported in this run
    std::optional<ScheduledNotification> _openNextRun; // reported at the next start
    std::vector<std::string> _granted;
    int _nextId = 1;
    int _permissionRequests = 0;
    int _settingsPagesOpened = 0;
};

} // namespace Platform::Notifications
