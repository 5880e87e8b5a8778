#pragma once
// The toast of an element another player has just invented, with its picture; a tap opens the
// blueprints on that element.
#include "Core/UI/Notifications/NotificationView.h"

namespace Platform {
class Button;
}

class NewInventedElementNotificationView : public NotificationView {
public:
    Platform::ObjectRef<Platform::Image> icon;
    Platform::ObjectRef<Platform::Button> openButton;

    static Platform::Template MakeTemplate();
};
