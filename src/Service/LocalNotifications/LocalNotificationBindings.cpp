/*
 * Registers the notification service and its facade in the container and adds the facade's Init to
 * the start steps. Building the objects schedules nothing; that begins when the step runs.
 */
#include "Service/LocalNotifications/LocalNotificationBindings.h"

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/StartSteps.h"
#include "Service/LocalNotifications/NotificationFacade.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindLocalNotifications(DiContainer& container) {
    container.Bind<AndroidNotificationService>()
        .FromFactory([](DiContainer& c) {
            // The struct is filled by position, so the order of these calls must follow the order
            // of its members.
            AndroidNotificationService::Platforms platforms{
                c.Resolve<Notifications::AndroidNotificationCenter>(), c.Resolve<PlayerPrefs>(),
                c.Resolve<Firebase::RemoteConfig>(), c.Resolve<Firebase::Analytics>(),
                c.Resolve<Firebase::Crashlytics>()};
            return std::make_shared<AndroidNotificationService>(
                c.Resolve<IUserService>(), c.Resolve<IApplicationService>(), std::move(platforms));
        })
        .AsSingle()
        .NonLazy();
    container.Bind<NotificationFacade>()
        .FromFactory([](DiContainer& c) {
            // Resolves the service through the container instead of making another, so the facade
            // works on the instance bound above.
            return std::make_shared<NotificationFacade>(c.Resolve<AndroidNotificationService>());
        })
        .AsSingle()
        .NonLazy();
    // The step goes through the facade because its flag makes a repeated Init complete without
    // scheduling again.
    StartSteps::Of(container).Add(ServiceStart::Notifications, InitOf<NotificationFacade>());
}
