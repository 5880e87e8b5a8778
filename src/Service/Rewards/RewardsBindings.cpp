#include "Service/Rewards/RewardsBindings.h"

#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Service/App/StartSteps.h"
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
            RewardService::UpdateUser update = [account](const UserDto& user) { account->UpdateUser(user); };
            return std::make_shared<RewardService>(c.Resolve<CollectBackendService>(), account,
                                                   std::move(update), c.Resolve<IRewardablePopupOpener>(),
                                                   c.Resolve<IElementService>());
        })
        .AsSingle();
    // Pending rewards, one popup after another, once the main screen shows; a failure is logged and
    // the start goes on.
    StartSteps::Of(container).Add(
        MainScreenStart::Rewards, [](DiContainer& c, const StartSteps::Report&) -> Task<> {
            try {
                co_await c.Resolve<RewardService>()->CheckRewards();
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception& e) {
                Log::Error("The pending rewards were not all handled: {}", e.what());
            }
        });
}
