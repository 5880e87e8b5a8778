#pragma once
// The toast of a server achievement just unlocked; a tap on it opens the achievements.
#include "Core/UI/Notifications/NotificationView.h"

namespace Platform {
class Button;
}

class AchievementNotificationView : public NotificationView {
public:
    Platform::ObjectRef<Platform::Button> button;

    static Platform::Template MakeTemplate();
};
