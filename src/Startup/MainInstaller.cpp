#include "Startup/MainInstaller.h"

#include "Core/Views/RootCanvas.h"
#include "Service/App/ApplicationService.h"
#include "Service/Sound/SoundService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Startup/ControllerMapper.h"
#include "Startup/RootController.h"

using namespace Platform;

void MainInstaller::InstallBindings(DiContainer& container) {
    // Engine and phone services, the ambient platform of the game.
    container.Bind<PlayerPrefs>().FromInstance(platform->playerPrefs);
    container.Bind<UIContext>().FromInstance(platform->ui);
    container.Bind<Firebase::FirebaseApp>().FromInstance(platform->firebaseApp);
    container.Bind<Firebase::Authentication>().FromInstance(platform->auth);
    container.Bind<Firebase::RemoteConfig>().FromInstance(platform->remoteConfig);
    container.Bind<Firebase::Analytics>().FromInstance(platform->analytics);
    container.Bind<Firebase::Crashlytics>().FromInstance(platform->crashlytics);
    container.Bind<Firebase::AppCheck>().FromInstance(platform->appCheck);
    container.Bind<HttpClient>().FromInstance(platform->http);
    container.Bind<Firebase::CloudStorage>().FromInstance(platform->storage);
    container.Bind<AudioSystem>().FromInstance(platform->audio);

    container.Bind<IRootController>().FromSceneObject(rootController).NonLazy();
    container.Bind<ControllerMapper>()
        .FromFactory([](DiContainer& c) { return std::make_shared<ControllerMapper>(c); })
        .AsSingle()
        .NonLazy();
    container.Bind<RootCanvas>().FromSceneObject(rootCanvas).NonLazy();
    container.Bind<IApplicationService>().FromSceneObject(applicationService).NonLazy();
    container.BindInterfacesAndSelfTo<SoundService, ISoundService>().FromSceneObject(soundService).NonLazy();

    container.Bind<FirebaseService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FirebaseService>(c.Resolve<Firebase::FirebaseApp>(),
                                                     c.Resolve<Firebase::Authentication>(),
                                                     c.Resolve<Firebase::AppCheck>());
        })
        .AsSingle();
    const DeploymentSettings settings = platform->deploymentSettings;
    container.Bind<RemoteConfigService>()
        .FromFactory([settings](DiContainer& c) {
            return std::make_shared<RemoteConfigService>(c.Resolve<Firebase::RemoteConfig>(), settings);
        })
        .AsSingle();
}
