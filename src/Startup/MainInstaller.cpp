#include "Startup/MainInstaller.h"

#include "Core/UI/NetworkManager/NetworkManager.h"
#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/DataFolder.h"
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
#include "Service/Config/RemoteConfigService.h"
#include "Service/ElementCategory/ElementCategoryBindings.h"
#include "Service/Elements/ElementsBindings.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/LocalNotifications/LocalNotificationBindings.h"
#include "Service/Sharing/ScreenshotManager.h"
#include "Service/Sharing/SharingService.h"
#include "Service/Sound/SoundService.h"
#include "Service/User/AccountBindings.h"
#include "Startup/ControllerMapper.h"
#include "Startup/RootController.h"

using namespace Platform;

namespace {

// A backend service made from its own authorised HTTP client, single, on request.
template <class Service> void BindBackendService(DiContainer& container) {
    container.Bind<Service>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<Service>(c.Resolve<AuthorizeHttpService>()); })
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
    container.Bind<Facebook::FacebookSdk>().FromInstance(platform->facebook);
    container.Bind<SignIn::PlayGamesPlatform>().FromInstance(platform->playGames);
    container.Bind<Ads::ConsentInformation>().FromInstance(platform->consent);
    container.Bind<Browser>().FromInstance(platform->browser);
    container.Bind<Notifications::AndroidNotificationCenter>().FromInstance(platform->notifications);
    container.Bind<DataFolder>().FromInstance(std::make_shared<DataFolder>(platform->dataDir));

    const DeploymentSettings settings = platform->deploymentSettings;
    container.Bind<IRootController>().FromSceneObject(rootController).NonLazy();
    container.Bind<ControllerMapper>()
        .FromFactory([](DiContainer& c) { return std::make_shared<ControllerMapper>(c); })
        .AsSingle()
        .NonLazy();
    container.Bind<RootCanvas>().FromSceneObject(rootCanvas).NonLazy();
    container.Bind<IApplicationService>().FromSceneObject(applicationService).NonLazy();
    container.BindInterfacesAndSelfTo<SoundService, ISoundService>().FromSceneObject(soundService).NonLazy();
    container.Bind<PopupHub>().FromSceneObject(popupHub).NonLazy();
    container.Bind<IScreenshotManager>().FromSceneObject(screenshotManager).NonLazy();
    container.Bind<BasePopupFactory<OfflinePopup>>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<BasePopupFactory<OfflinePopup>>(c, OfflinePopup::MakeTemplate());
        })
        .NonLazy();
    container.Bind<NetworkManager>()
        .FromFactory([settings](DiContainer& c) {
            return std::make_shared<NetworkManager>(c.Resolve<PopupHub>().get(), c.Resolve<HttpClient>(),
                                                    NetworkManager::ProbeAddresses(settings));
        })
        .AsSingle()
        .NonLazy();
    container.Bind<NotificationService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<NotificationService>(
                c.Resolve<ISoundService>(), c.Resolve<RootCanvas>().get(),
                AchievementNotificationView::MakeTemplate(),
                ProgressAchievementNotificationView::MakeTemplate(),
                ProgressElementsAchievementNotificationView::MakeTemplate(),
                NewInventedElementNotificationView::MakeTemplate(), NotificationView::MakeTemplate(),
                c.Resolve<PopupHub>().get(), c, c.Resolve<Firebase::Analytics>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ISharingService>()
        .FromFactory(
            [share = platform->share](DiContainer&) { return std::make_shared<SharingService>(share); })
        .AsSingle()
        .NonLazy();

    container.Bind<FirebaseService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<FirebaseService>(c.Resolve<Firebase::FirebaseApp>(),
                                                     c.Resolve<Firebase::Authentication>(),
                                                     c.Resolve<Firebase::AppCheck>());
        })
        .AsSingle();
    container.Bind<RemoteConfigService>()
        .FromFactory([settings](DiContainer& c) {
            return std::make_shared<RemoteConfigService>(c.Resolve<Firebase::RemoteConfig>(), settings);
        })
        .AsSingle();

    // The backend client: every consumer gets its own HttpService over one shared context, which
    // holds the base address and credential that the "Internet" loading step reads.
    container.Bind<IHttpTransport>()
        .FromFactory(
            [](DiContainer& c) { return std::make_shared<HttpClientTransport>(c.Resolve<HttpClient>()); })
        .AsSingle();
    container.Bind<HttpServiceContext>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<HttpServiceContext>(
                c.Resolve<IHttpTransport>(), c.Resolve<RemoteConfigService>(), c.Resolve<FirebaseService>(),
                c.Resolve<Firebase::Authentication>());
        })
        .AsSingle();
    container.Bind<HttpService>().FromFactory(
        [](DiContainer& c) { return std::make_shared<HttpService>(c.Resolve<HttpServiceContext>()); });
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
            return std::make_shared<CatalogBackendService>(c.Resolve<AuthorizeHttpService>(),
                                                           c.Resolve<IUserService>());
        })
        .AsSingle();
    container.Bind<CommonConfigService>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<CommonConfigService>(c.Resolve<CommonBackendService>(),
                                                         c.Resolve<PlayerPrefs>());
        })
        .AsSingle();

    BindAccount(container, settings, [runtime = &platform->runtime] { runtime->RequestQuit(); });
    BindLocalNotifications(container);
    BindElements(container);
    BindElementCategories(container);
}
