/*
 * Binds one signal bus, created without waiting for a first request, and one analytics strategy
 * built on demand.
 */
#include "Startup/EventsInstaller.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Analytics.h"
#include "Service/Events/AnalyticStrategy.h"
#include "Service/Events/GameSignals.h"

using namespace Platform;

void EventsInstaller::InstallBindings(DiContainer& container) {
    container.Bind<SignalBus>()
        .FromFactory([](DiContainer& c) {
            auto bus = std::make_shared<SignalBus>(c);
            // Declared before the bus is handed out, so nobody gets it without its signals.
            GameSignals::Declare(*bus);
            return bus;
        })
        .AsSingle()
        .NonLazy();
    container.Bind<AnalyticStrategy>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<AnalyticStrategy>(c.Resolve<Firebase::Analytics>());
        })
        .AsSingle();
}
