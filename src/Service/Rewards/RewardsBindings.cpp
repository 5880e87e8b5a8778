/*
 * Registers one shared RewardService whose factory gathers its services from the container.
 */
#include "Service/Rewards/RewardsBindings.h"

#include "Platform/Di/DiContainer.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Rewards/IRewardablePopupOpener.h"
#include "Service/Rewards/RewardService.h"
#include "Service/User/UserService.h"

using namespace Platform;

void BindRewards(DiContainer& container) {
    container.Bind<RewardService>()
        .FromFactory([](DiContainer& c) {
            auto account = c.Resolve<UserService>();
            // The captured shared pointer keeps the account service alive as long as this function
            // exists. The same object is also passed as the user service, so player records are
            // read from and updated in one place.
            RewardService::UpdateUser update = [account](const UserDto& user) { account->UpdateUser(user); };
            return std::make_shared<RewardService>(c.Resolve<CollectBackendService>(), account,
                                                   std::move(update), c.Resolve<IRewardablePopupOpener>(),
                                                   c.Resolve<IElementService>());
        })
        .AsSingle();
}
