/*
 * Wires the daily bonus into the container and into two start phases: Init loads the configuration
 * and progress, and later the main screen's step makes the offer. The service gets its platform
 * objects as one bundle and the account service twice, once for reading the player and once inside
 * a callback that applies new player records.
 */
#include "Service/DailyBonus/DailyBonusBindings.h"

#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/DailyBonus/DailyBonusService.h"
#include "Service/DailyBonus/IDailyBonusPopupOpener.h"
#include "Service/User/UserService.h"

using namespace Platform;

void BindDailyBonus(DiContainer& container) {
    container.Bind<DailyBonusService>()
        .FromFactory([](DiContainer& c) {
            auto account = c.Resolve<UserService>();
            // The callback holds its own shared pointer, so the account service lives at least as
            // long as the callback does.
            DailyBonusService::UpdateUser update = [account](const UserDto& user) {
                account->UpdateUser(user);
            };
            DailyBonusService::Platforms platforms{c.Resolve<Firebase::RemoteConfig>(),
                                                   c.Resolve<PlayerPrefs>(), c.Resolve<Firebase::Analytics>(),
                                                   c.Resolve<Firebase::Crashlytics>()};
            return std::make_shared<DailyBonusService>(c.Resolve<CollectBackendService>(), account,
                                                       std::move(update), c.Resolve<IDailyBonusPopupOpener>(),
                                                       std::move(platforms));
        })
        .AsSingle();
    StartSteps::Of(container).Add(ServiceStart::DailyBonus, InitOf<DailyBonusService>());
    StartSteps::Of(container).Add(MainScreenStart::DailyBonus,
                                  [](DiContainer& c, const StartSteps::Report&) -> Task<> {
                                      // The local pointer stays in the coroutine's frame and keeps
                                      // the service alive while the offer waits. With false, Start
                                      // opens the popup only when a day is due; its answer is
                                      // dropped.
                                      auto service = c.Resolve<DailyBonusService>();
                                      co_await service->Start(false);
                                  });
}
