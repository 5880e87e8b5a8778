#pragma once
// The toast of a category progress achievement that reached a new rank: its icon and one lit star
// per rank reached.
#include <vector>

#include "Core/UI/Notifications/NotificationView.h"

class ProgressAchievementNotificationView : public NotificationView {
public:
    static constexpr int StarCount = 5;

    std::vector<Platform::ObjectRef<Platform::Image>> stars;
    Platform::ObjectRef<Platform::Image> icon;

    // Star i is shown when currentRang is at least i; the others are hidden.
    void ShowStars(int currentRang);

    static Platform::Template MakeTemplate();
};
