/*
 * Binds the trigger engines for merges, logins, results and shortages of energy, hints and gold.
 * Each factory resolves what its engine takes at the moment the engine is asked for, so those
 * services may be bound after this installer has run. PlayerPrefs and Crashlytics go to all of the
 * engines; the other arguments depend on the trigger.
 */
#include "Startup/DynamicPopupInstaller.h"

#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/DynamicPopup/Trigger/Login/LoginTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Merge/MergeTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfEnergy/OutOfEnergyTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfGold/OutOfGoldTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/OutOfHints/OutOfHintsTriggerEngine.h"
#include "Service/DynamicPopup/Trigger/Result/ResultTriggerEngine.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Gold/GoldService.h"
#include "Service/Tips/ITipService.h"

void DynamicPopupInstaller::InstallBindings(Platform::DiContainer& container) {
    using Platform::DiContainer;
    using Platform::PlayerPrefs;
    using Platform::Firebase::Crashlytics;
    container.Bind<MergeTriggerEngine>().FromFactory([](DiContainer& c) {
        // The bus is passed as a reference, so the engine does not keep it alive: the container's
        // single bus has to outlast the engine.
        return std::make_shared<MergeTriggerEngine>(*c.Resolve<Platform::SignalBus>(),
                                                    c.Resolve<PlayerPrefs>(), c.Resolve<Crashlytics>());
    });
    container.Bind<LoginTriggerEngine>().FromFactory([](DiContainer& c) {
        // The one engine built from the preferences and Crashlytics alone, with neither the bus
        // nor a game service.
        return std::make_shared<LoginTriggerEngine>(c.Resolve<PlayerPrefs>(), c.Resolve<Crashlytics>());
    });
    container.Bind<ResultTriggerEngine>().FromFactory([](DiContainer& c) {
        return std::make_shared<ResultTriggerEngine>(*c.Resolve<Platform::SignalBus>(),
                                                     c.Resolve<PlayerPrefs>(), c.Resolve<Crashlytics>());
    });
    // This engine and the two below get the service of their own resource in place of the signal
    // bus.
    container.Bind<OutOfEnergyTriggerEngine>().FromFactory([](DiContainer& c) {
        return std::make_shared<OutOfEnergyTriggerEngine>(c.Resolve<EnergyBarService>(),
                                                          c.Resolve<PlayerPrefs>(), c.Resolve<Crashlytics>());
    });
    container.Bind<OutOfHintsTriggerEngine>().FromFactory([](DiContainer& c) {
        return std::make_shared<OutOfHintsTriggerEngine>(c.Resolve<ITipService>(), c.Resolve<PlayerPrefs>(),
                                                         c.Resolve<Crashlytics>());
    });
    container.Bind<OutOfGoldTriggerEngine>().FromFactory([](DiContainer& c) {
        return std::make_shared<OutOfGoldTriggerEngine>(c.Resolve<GoldService>(), c.Resolve<PlayerPrefs>(),
                                                        c.Resolve<Crashlytics>());
    });
}
