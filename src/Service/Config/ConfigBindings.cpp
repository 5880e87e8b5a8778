/*
 * Binds the three configuration services as single instances and registers the Init of each as a
 * start step of its own. Their collaborators (the Firebase objects, the backend service, the
 * preferences) are resolved but not bound here, so the container must be able to supply them when
 * a factory runs.
 */
#include "Service/Config/ConfigBindings.h"

#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/App/StartSteps.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"

using namespace Platform;

void BindConfig(DiContainer& container, const DeploymentSettings& settings) {
    container.Bind<FirebaseService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FirebaseService>(c.Resolve<Firebase::FirebaseApp>(),
                                                     c.Resolve<Firebase::Authentication>(),
                                                     c.Resolve<Firebase::AppCheck>());
        })
        .AsSingle();
    // The settings are captured by value because the factory is kept by the container and may run
    // after the caller's reference has ended.
    container.Bind<RemoteConfigService>()
        .FromFactory([settings](DiContainer& c) {
            return std::make_shared<RemoteConfigService>(c.Resolve<Firebase::RemoteConfig>(), settings);
        })
        .AsSingle();

    container.Bind<CommonConfigService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CommonConfigService>(c.Resolve<CommonBackendService>(),
                                                         c.Resolve<PlayerPrefs>());
        })
        .AsSingle();
    // Binding only describes how a service is made; it is the Init steps that load its data, so a
    // new service here needs both.
    auto& steps = StartSteps::Of(container);
    steps.Add(ServiceStart::Firebase, InitOf<FirebaseService>());
    steps.Add(ServiceStart::RemoteConfig, InitOf<RemoteConfigService>());
    steps.Add(ServiceStart::CommonConfig, InitOf<CommonConfigService>());
}
