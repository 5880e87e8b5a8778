/*
 * Builds the toast with the shared MakeToast helper, then sets the sound for a granted achievement
 * and keeps the added icon in the view, where its picture can be set later.
 */
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"

#include "Platform/UI/Image.h"

using namespace Platform;

Template ProgressElementsAchievementNotificationView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& view = MakeToast<ProgressElementsAchievementNotificationView>(
            parent, "ProgressElementsAchievementNotification", true);
        view.soundType = GeneralSoundTypes::AchievementGranted;
        view.icon = &AddIcon(view.Object());
        return &view.Object();
    };
}
