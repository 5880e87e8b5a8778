/*
 * Binds the energy mirror as a single object and registers its Init as a loading step.
 */
#include "Service/EnergyBar/EnergyBarBindings.h"

#include "Service/App/StartSteps.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindEnergyBar(DiContainer& container) {
    container.Bind<EnergyBarService>()
        .FromFactory([](DiContainer& c) {
            // TryResolve lets the object be built without a user service; Init is where its
            // absence throws.
            return std::make_shared<EnergyBarService>(c.TryResolve<IUserService>(),
                                                      c.Resolve<ISoundService>());
        })
        .AsSingle()
        .NonLazy();
    StartSteps::Of(container).Add(ServiceStart::EnergyBar, InitOf<EnergyBarService>());
}
