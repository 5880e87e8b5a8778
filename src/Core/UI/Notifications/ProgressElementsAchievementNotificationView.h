#pragma once
// The toast of a completed element-set achievement, with the achievement's icon.
#include "Core/UI/Notifications/NotificationView.h"

class ProgressElementsAchievementNotificationView : public NotificationView {
public:
    Platform::ObjectRef<Platform::Image> icon;

    static Platform::Template MakeTemplate();
};
