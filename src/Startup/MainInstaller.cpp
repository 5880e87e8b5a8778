/*
 * Fills the container with the game's bindings. Ready-made platform services go in as the very
 * instances PlatformServices holds, scene objects go in either as existing objects or with a
 * function that adds the component, and the rest comes from factories or from each area's bind
 * function. Factories resolve their collaborators from the container handed to them, so they can
 * name types bound further down. The platform, rootCanvas and applicationService pointers have to
 * be set before the call.
 */
#include "Startup/MainInstaller.h"

#include "Core/UI/Collection/CollectionBindings.h"
#include "Core/UI/Collection/ElementItemBindings.h"
#include "Core/UI/DailyBonus/DailyBonusPopupBindings.h"
#include "Core/UI/ElementButton/ElementButtonBindings.h"
#include "Core/UI/FixedElements/FixedElementsBindings.h"
#include "Core/UI/FlexElements/FlexElementsBindings.h"
#include "Core/UI/History/HistoryBindings.h"
#include "Core/UI/NetworkManager/NetworkManager.h"
#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationBindings.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupBindings.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Registration/AccountPopupBindings.h"
#include "Core/UI/RewardablePopup/RewardablePopupBindings.h"
#include "Core/UI/Settings/SettingsBindings.h"
#include "Core/UI/Shop/ShopBindings.h"
#include "Core/UI/Tips/TipPopupBindings.h"
#include "Core/UI/Tutorial/TutorialBindings.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/DataFolder.h"
#include "Service/Achievements/AchievementsBindings.h"
#include "Service/Ads/AdsBindings.h"
#include "Service/App/ApplicationService.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/BackendBindings.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/Backend/CommonBackendService.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Backend/HttpClientTransport.h"
#include "Service/Backend/HttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Backend/MergeBackendService.h"
#include "Service/Combinations/CombinationsBindings.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Config/ConfigBindings.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/DailyBonus/DailyBonusBindings.h"
#include "Service/ElementCategory/ElementCategoryBindings.h"
#include "Service/Elements/ElementsBindings.h"
#include "Service/EnergyBar/EnergyBarBindings.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/Gold/GoldBindings.h"
#include "Service/LastInventedElements/LastInventedElementsBindings.h"
#include "Service/LocalNotifications/LocalNotificationBindings.h"
#include "Service/Rewards/RewardsBindings.h"
#include "Service/Sharing/ScreenshotManager.h"
#include "Service/Sharing/SharingService.h"
#include "Service/Sound/SoundBindings.h"
#include "Service/Sound/SoundService.h"
#include "Service/Store/StoreBindings.h"
#include "Service/Tips/TipsBindings.h"
#include "Service/User/AccountBindings.h"
#include "Startup/ControllerMapper.h"
#include "Startup/RootController.h"

using namespace Platform;

// GameContext runs this before the other installers and before the extra bindings, so anything
// those may supply has to be looked up inside a factory, not here.
void MainInstaller::InstallBindings(DiContainer& container) {
    // Engine and phone services, the ambient platform of the game.
    container.Bind<PlayerPrefs>().FromInstance(platform->playerPrefs);
    // The same UIContext is also registered with the runtime as a service, so both routes lead to
    // one object.
    container.Bind<UIContext>().FromInstance(platform->ui);
    container.Bind<Firebase::FirebaseApp>().FromInstance(platform->firebaseApp);
    container.Bind<Firebase::Authentication>().FromInstance(platform->auth);
    container.Bind<Firebase::RemoteConfig>().FromInstance(platform->remoteConfig);
    container.Bind<Firebase::Analytics>().FromInstance(platform->analytics);
    container.Bind<Firebase::Crashlytics>().FromInstance(platform->crashlytics);
    container.Bind<Firebase::AppCheck>().FromInstance(platform->appCheck);
    // PlatformServices pumps this client in the runtime's Http phase and gives it to the cloud
    // storage; NetworkManager below resolves it too. A second client bound here instead would not
    // be pumped by that handler.
    container.Bind<HttpClient>().FromInstance(platform->http);
    container.Bind<Firebase::CloudStorage>().FromInstance(platform->storage);
    container.Bind<AudioSystem>().FromInstance(platform->audio);
    container.Bind<Facebook::FacebookSdk>().FromInstance(platform->facebook);
    container.Bind<SignIn::PlayGamesPlatform>().FromInstance(platform->playGames);
    container.Bind<Ads::ConsentInformation>().FromInstance(platform->consent);
    container.Bind<Ads::MobileAds>().FromInstance(platform->mobileAds);
    container.Bind<Ads::MediatedNetworks>().FromInstance(platform->mediatedNetworks);
    container.Bind<Browser>().FromInstance(platform->browser);
    container.Bind<Notifications::AndroidNotificationCenter>().FromInstance(platform->notifications);
    container.Bind<Purchasing::AppStore>().FromInstance(platform->purchasing);
    container.Bind<DataFolder>().FromInstance(std::make_shared<DataFolder>(platform->dataDir));

    // The NetworkManager factory copies this local into itself, so it does not depend on this
    // function still running.
    const DeploymentSettings settings = platform->deploymentSettings;
    Scene& scene = platform->runtime.GetScene();
    container.Bind<IRootController>()
        .FromNewComponentOn(scene, "RootController",
                            [](DiContainer& c, SceneObject& object) -> RootController& {
                                // The lookup sits in the factory because a test composition binds
                                // FirstScreen through the extra bindings, which GameContext runs
                                // after this function. Without such a binding the game opens
                                // ControllerMap::StartGame.
                                const auto first = c.TryResolve<FirstScreen>();
                                return object.AddComponent<RootController>(c.Resolve<ControllerMapper>(),
                                                                           first ? first->screen
                                                                                 : ControllerMap::StartGame);
                            })
        .NonLazy();
    // The root controller's factory above resolves this type, so that factory must not run until
    // this binding is in place.
    container.Bind<ControllerMapper>()
        .FromFactory([](DiContainer& c) { return std::make_shared<ControllerMapper>(c); })
        .AsSingle()
        .NonLazy();
    // This object and the application service below exist already, made by
    // GameContext::BuildScene, so the container gets them as they are instead of creating them.
    container.Bind<RootCanvas>().FromSceneObject(rootCanvas).NonLazy();
    container.Bind<IApplicationService>().FromSceneObject(applicationService).NonLazy();
    BindSound(container, scene);
    BindPopups(container, scene);
    // The creating function keeps its own copy of the data folder path and hands it to the
    // component; it asks the container for nothing.
    container.Bind<IScreenshotManager>()
        .FromNewComponentOn(
            scene, "ScreenshotManager",
            [dataDir = platform->dataDir](DiContainer&, SceneObject& object) -> ScreenshotManager& {
                return object.AddComponent<ScreenshotManager>(dataDir);
            })
        .NonLazy();
    container.Bind<NetworkManager>()
        .FromFactory([settings](DiContainer& c) {
            // The popup hub is passed as a plain pointer, which does not share ownership, so the
            // hub must outlive any use the manager makes of it. The probe addresses are worked out
            // from the deployment settings when the factory runs.
            return std::make_shared<NetworkManager>(c.Resolve<PopupHub>().get(), c.Resolve<HttpClient>(),
                                                    NetworkManager::ProbeAddresses(settings));
        })
        .AsSingle()
        .NonLazy();
    BindNotifications(container);
    // The share plugin has no binding in this function; the factory holds it and passes it to the
    // service, and callers ask for ISharingService.
    container.Bind<ISharingService>()
        .FromFactory(
            [share = platform->share](DiContainer&) { return std::make_shared<SharingService>(share); })
        .AsSingle()
        .NonLazy();

    BindConfig(container, settings);
    BindBackend(container);

    // Captures a pointer to the runtime itself, not to this installer. The request ends RunGame's
    // loop at its next check, so the current frame is finished first.
    BindAccount(container, [runtime = &platform->runtime] { runtime->RequestQuit(); });
    BindAccountPopups(container, settings);
    BindAds(container);
    BindSettings(container, [runtime = &platform->runtime] { runtime->RequestQuit(); });
    // From here to the end the container is the only argument. An area that needs settings or a
    // quit callback takes them as extra arguments, as BindAccountPopups and BindSettings do.
    BindTutorial(container);
    BindHistoryPopup(container);
    BindLocalNotifications(container);
    BindElements(container);
    BindElementCategories(container);
    BindLastInventedElements(container);
    BindElementButtons(container);
    BindFlexElements(container);
    BindFixedElements(container);
    BindCollection(container);
    BindEnergyBar(container);
    BindStore(container);
    BindGold(container);
    BindTips(container);
    BindAchievements(container);
    BindTipPopup(container);
    BindCombinations(container);
    BindElementItemPopups(container);
    BindRewardablePopup(container);
    BindRewards(container);
    BindDailyBonusPopup(container);
    BindDailyBonus(container);
    BindShop(container);
}
