#include "Startup/StartGameInstaller.h"

#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Core/Views/RootCanvas.h"
#include "Modules/StartGame/StartGameController.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Backend/HttpService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/History/IHistoryService.h"
#include "Service/LocalNotifications/NotificationFacade.h"
#include "Service/Sound/SoundService.h"
#include "Service/User/UserService.h"
#include "Startup/IRootController.h"

using namespace Platform;

void StartGameInstaller::InstallBindings(DiContainer& container) {
    container.Bind<StartGameUIView>()
        .FromTemplate(StartGameUIView::MakeTemplate(),
                      [](DiContainer& c) { return c.Resolve<RootCanvas>()->ContentParent(); })
        .AsSingle()
        .NonLazy();
    container.Bind<StartGameController>().FromFactory([](DiContainer& c) {
        return std::make_shared<StartGameController>(
            c.Resolve<StartGameUIView>().get(), c.Resolve<IRootController>(), c.Resolve<SoundService>(),
            c.Resolve<CommonConfigService>(), c.Resolve<FirebaseService>(), c.Resolve<RemoteConfigService>(),
            c.Resolve<HttpService>(), c.Resolve<ElementService>(), c.Resolve<ElementCategoryService>(),
            c.Resolve<ElementButtonPool>(), c.Resolve<UserService>(), c.Resolve<NotificationFacade>(),
            c.Resolve<EnergyBarService>(), c.Resolve<IHistoryService>(), c.Resolve<DynamicAdsService>());
    });
}
