/*
 * Registers the custom offers and the store service as single instances and adds a start step for
 * each. The store's factory resolves the custom offer service, so both the container's users and
 * the store share one list of offers.
 */
#include "Service/Store/StoreBindings.h"

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Purchasing/AppStore.h"
#include "Service/App/ICurrentPopupCloser.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Rewards/IRewardablePopupOpener.h"
#include "Service/Store/CustomProductService.h"
#include "Service/Store/StoreService.h"
#include "Service/User/UserService.h"

using namespace Platform;

void BindStore(DiContainer& container) {
    container.Bind<CustomProductService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CustomProductService>(
                c.Resolve<CollectBackendService>(), c.Resolve<IUserService>(),
                c.Resolve<Firebase::RemoteConfig>(), c.Resolve<Firebase::Crashlytics>());
        })
        .AsSingle();
    container.BindInterfacesAndSelfTo<StoreService, IStoreService>()
        .FromFactory([](DiContainer& c) {
            auto account = c.Resolve<UserService>();
            // The callback holds a shared pointer to the account, which keeps the UserService
            // alive for as long as the store holds the callback.
            StoreService::UpdateUser update = [account](const UserDto& user) { account->UpdateUser(user); };
            return std::make_shared<StoreService>(
                c.Resolve<CatalogBackendService>(), c.Resolve<CustomProductService>(),
                c.Resolve<IUserService>(), std::move(update), c.Resolve<ICurrentPopupCloser>(),
                c.Resolve<IRewardablePopupOpener>(), c.Resolve<Purchasing::AppStore>(),
                c.Resolve<Firebase::Analytics>(), c.Resolve<Firebase::Crashlytics>());
        })
        .AsSingle();
    // This Init returns a completed task, so waiting for it does not wait for the offers to be
    // read. The store's Init does wait for the backend's catalogue.
    StartSteps::Of(container).Add(ServiceStart::CustomProducts, InitOf<CustomProductService>());
    StartSteps::Of(container).Add(ServiceStart::Store, InitOf<StoreService>());
}
