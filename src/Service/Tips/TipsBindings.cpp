/*
 * Builds the hint service as one shared instance and registers its Init as the Tips start step.
 * The dependencies come through TryResolve, and the service checks for absent ones where it uses
 * them.
 */
#include "Service/Tips/TipsBindings.h"

#include "Platform/Firebase/Analytics.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Tips/TipService.h"
#include "Service/User/UserService.h"

using namespace Platform;

void BindTips(DiContainer& container) {
    container.BindInterfacesAndSelfTo<TipService, ITipService>()
        .FromFactory([](DiContainer& c) {
            // IUserService declares no UpdateUser, so the concrete class is resolved for the
            // callback; without it, the record is dropped.
            auto account = c.TryResolve<UserService>();
            TipService::UpdateUser update = [account](const UserDto& user) {
                if (account) account->UpdateUser(user);
            };
            return std::make_shared<TipService>(
                c.TryResolve<IElementIconService>(), c.TryResolve<IUserService>(), std::move(update),
                c.TryResolve<CommonBackendService>(), c.TryResolve<Firebase::Analytics>());
        })
        .AsSingle()
        .NonLazy();
    StartSteps::Of(container).Add(ServiceStart::Tips, InitOf<TipService>());
}
