/*
 * Registers the toast service with the container as one shared instance. The factory resolves what
 * the service needs and passes in a template for each kind of toast. Code that asks for
 * IToastService gets the same object, because that binding resolves to the first one.
 */
#include "Core/UI/Notifications/NotificationBindings.h"

#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Firebase/Analytics.h"
#include "Service/Sound/ISoundService.h"

using namespace Platform;

void BindNotifications(DiContainer& container) {
    container.Bind<NotificationService>()
        .FromFactory([](DiContainer& c) {
            // The five templates have the same type, so the compiler accepts them in any order:
            // they must follow the constructor's parameters. The container is kept by reference
            // and has to outlive the service.
            return std::make_shared<NotificationService>(
                c.Resolve<ISoundService>(), c.Resolve<RootCanvas>().get(),
                AchievementNotificationView::MakeTemplate(),
                ProgressAchievementNotificationView::MakeTemplate(),
                ProgressElementsAchievementNotificationView::MakeTemplate(),
                NewInventedElementNotificationView::MakeTemplate(), NotificationView::MakeTemplate(),
                c.Resolve<PopupHub>().get(), c, c.Resolve<Firebase::Analytics>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<IToastService>().FromResolve<NotificationService>();
}
