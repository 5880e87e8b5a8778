/*
 * Registers the history and the combination service as single instances and wires what they need
 * from the container. The history gets a callback for the user id, and the combination service
 * gets one for the player record, so neither is handed the user service itself.
 */
#include "Service/Combinations/CombinationsBindings.h"

#include "Platform/Di/Lazy.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/History/HistoryService.h"
#include "Service/UI/IPopupOpener.h"
#include "Service/UI/IToastService.h"
#include "Service/User/IUserService.h"
#include "Service/User/UserService.h"

using namespace Platform;

void BindCombinations(DiContainer& container) {
    container.BindInterfacesAndSelfTo<HistoryService, IHistoryService>()
        .FromFactory([](DiContainer& c) {
            // The user service is reached through Value() inside the callback, so the id is read
            // whenever the history asks for it and is not fixed when the history is built.
            auto user = std::make_shared<Lazy<IUserService>>(c);
            return std::make_shared<HistoryService>(c.Resolve<PlayerPrefs>(),
                                                    [user] { return user->Value()->GetUserId(); });
        })
        .AsSingle()
        .NonLazy();
    container.Bind<CombinationService>()
        .FromFactory([](DiContainer& c) {
            // The callback holds a shared pointer, so the account service lives at least as long
            // as the combination service that keeps the callback.
            auto account = c.Resolve<UserService>();
            CombinationService::UpdateUser update = [account](const UserDto& user) {
                account->UpdateUser(user);
            };
            // The popup opener goes in as a raw pointer, so the combination service does not keep
            // it alive; its owner must outlast the service.
            return std::make_shared<CombinationService>(
                c.Resolve<ILastUsingElementsService>(), c.Resolve<IHistoryService>(),
                c.Resolve<IToastService>(), c.Resolve<EnergyBarService>(), c.Resolve<MergeBackendService>(),
                c.Resolve<IElementService>(), std::move(update), c.Resolve<SignalBus>(),
                c.Resolve<IPopupOpener>().get(), c.Resolve<Firebase::Crashlytics>());
        })
        .AsSingle()
        .NonLazy();
    StartSteps::Of(container).Add(ServiceStart::History, InitOf<IHistoryService>());
}
