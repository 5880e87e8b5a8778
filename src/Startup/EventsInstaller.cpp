#include "Platform/Di/SignalBus.h"
#include "Startup/EventsInstaller.h"

using namespace Platform;

void EventsInstaller::InstallBindings(DiContainer& container) {
    container.Bind<SignalBus>()
        .FromFactory([](DiContainer& c) { return std::make_shared<SignalBus>(c); })
        .AsSingle()
        .NonLazy();
}
