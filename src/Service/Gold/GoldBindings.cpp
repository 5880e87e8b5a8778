/*
 * Binds one shared gold service and adds its Init to the start steps under ServiceStart::Gold.
 */
#include "Service/Gold/GoldBindings.h"

#include "Service/App/StartSteps.h"
#include "Service/Gold/GoldService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindGold(DiContainer& container) {
    container.Bind<GoldService>()
        .FromFactory([](DiContainer& c) {
            // The account service may be missing at this point: GoldService::Init checks for null
            // and reports it.
            return std::make_shared<GoldService>(c.TryResolve<IUserService>(), c.Resolve<ISoundService>());
        })
        .AsSingle()
        .NonLazy();
    StartSteps::Of(container).Add(ServiceStart::Gold, InitOf<GoldService>());
}
