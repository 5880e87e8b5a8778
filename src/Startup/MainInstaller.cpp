#include "Startup/MainInstaller.h"

#include "Core/Views/RootCanvas.h"
#include "Platform/Di/Lazy.h"
#include "Service/App/ApplicationService.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Backend/HttpClientTransport.h"
#include "Service/Backend/HttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Sound/SoundService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Startup/ControllerMapper.h"
#include "Startup/RootController.h"

using namespace Platform;

namespace {

// A backend service made from its own authorised HTTP client, single, on request.
template <class Service> void BindBackendService(DiContainer& container) {
    container.Bind<Service>()
        .FromFactory([](DiContainer& c) { return std::make_shared<Service>(c.Resolve<AuthorizeHttpService>()); })
        .AsSingle();
}

} // namespace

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

    // The backend client: every consumer gets its own HttpService over one shared context, which
    // holds the base address and credential that the "Internet" loading step reads.
    container.Bind<IHttpTransport>()
        .FromFactory([](DiContainer& c) { return std::make_shared<HttpClientTransport>(c.Resolve<HttpClient>()); })
        .AsSingle();
    container.Bind<HttpServiceContext>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<HttpServiceContext>(c.Resolve<IHttpTransport>(), c.Resolve<RemoteConfigService>(),
                                                        c.Resolve<FirebaseService>(),
                                                        c.Resolve<Firebase::Authentication>());
        })
        .AsSingle();
    container.Bind<HttpService>().FromFactory([](DiContainer& c) {
        return std::make_shared<HttpService>(c.Resolve<HttpServiceContext>());
    });
    container.Bind<AuthorizeHttpService>().FromFactory([](DiContainer& c) {
        auto userService = std::make_shared<Lazy<IUserService>>(c);
        return std::make_shared<AuthorizeHttpService>(c.Resolve<HttpServiceContext>(),
                                                      [userService] { return userService->Value(); });
    });
    BindBackendService<MergeBackendService>(container);
    BindBackendService<ElementsBackendService>(container);
    BindBackendService<CommonBackendService>(container);
    BindBackendService<CollectBackendService>(container);
    container.Bind<CatalogBackendService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CatalogBackendService>(c.Resolve<AuthorizeHttpService>(), c.Resolve<IUserService>());
        })
        .AsSingle();
    container.Bind<CommonConfigService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CommonConfigService>(c.Resolve<CommonBackendService>(), c.Resolve<PlayerPrefs>());
        })
        .AsSingle();
}
