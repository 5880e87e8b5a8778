/*
 * Registers the rewarded-ads service as a single instance and gathers what it needs from the
 * container. The factory resolves the user service once and uses it twice: as the source of the
 * user id and, through a callback, as the receiver of updated player records. The platform
 * services travel together in one struct.
 */
#include "Service/Ads/AdsBindings.h"

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MediatedNetworks.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/User/UserService.h"
#include "Service/UserRevenue/UserRevenueService.h"

using namespace Platform;

void BindAds(DiContainer& container) {
    container.Bind<DynamicAdsService>()
        .FromFactory([](DiContainer& c) {
            auto account = c.Resolve<UserService>();
            // The callback holds its own shared pointer, so the user service lives at least as
            // long as the callback does.
            DynamicAdsService::UpdateUser update = [account](const UserDto& user) {
                account->UpdateUser(user);
            };
            // The values are matched by position, so a reordering here or in Platforms must be
            // made in both places.
            DynamicAdsService::Platforms platforms{c.Resolve<Ads::ConsentInformation>(),
                                                   c.Resolve<Ads::MobileAds>(),
                                                   c.Resolve<Ads::MediatedNetworks>(),
                                                   c.Resolve<Firebase::RemoteConfig>(),
                                                   c.Resolve<PlayerPrefs>(),
                                                   c.Resolve<Firebase::Analytics>(),
                                                   c.Resolve<Firebase::Crashlytics>()};
            return std::make_shared<DynamicAdsService>(c.Resolve<UserRevenueService>(),
                                                       c.Resolve<CollectBackendService>(), account,
                                                       std::move(update), std::move(platforms));
        })
        .AsSingle();
}
