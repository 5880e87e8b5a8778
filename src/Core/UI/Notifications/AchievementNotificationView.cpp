/*
 * Builds the achievement toast by adding a Button to the common frame. The frame's background
 * Image receives the tap, and the button is stored in the view so that the service can attach its
 * listener.
 */
#include "Core/UI/Notifications/AchievementNotificationView.h"

#include "Core/UI/TemplateKit.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace Platform;

Template AchievementNotificationView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& view = MakeToast<AchievementNotificationView>(parent, "AchievementNotification", false);
        view.soundType = GeneralSoundTypes::AchievementGranted;
        // The whole toast takes the tap.
        view.Object().GetComponent<Image>()->raycastTarget = true;
        view.button = &view.Object().AddComponent<Button>();
        return &view.Object();
    };
}
