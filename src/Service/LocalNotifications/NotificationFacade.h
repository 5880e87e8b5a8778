#pragma once
// The local notifications as the rest of the game sees them: started once by the loading step
// "Services", and the developer options' permission request and test notification.
#include <memory>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Service/LocalNotifications/AndroidNotificationService.h"

class NotificationFacade {
public:
    explicit NotificationFacade(std::shared_ptr<AndroidNotificationService> notificationService)
        : _notificationService(std::move(notificationService)) {}

    // The first call starts the notifications; later calls complete at once.
    Platform::Task<> Init() {
        if (_isInitialized) return Platform::CompletedTask();
        _isInitialized = true;
        return _notificationService->Init();
    }
    const std::vector<std::shared_ptr<LocalNotification>>& Notifications() const {
        return _notificationService->Notifications();
    }
    void RequestNotificationPermission() { _notificationService->RequestNotificationPermission(); }
    void ScheduleLocalNotification(LocalNotification& notification) {
        _notificationService->ScheduleLocalNotification(notification);
    }

private:
    bool _isInitialized = false;
    std::shared_ptr<AndroidNotificationService> _notificationService;
};
