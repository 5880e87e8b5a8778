/*
 * Creates the services of one run, applies the deployment settings to some of them and ties them
 * to the runtime's frame phases and application events. The HTTP client is pumped and audio
 * updated each in its own phase, and changed preferences are written at the end of a frame; a
 * pause, a loss of focus or quitting writes them too. The destructor takes the phase handlers out
 * again and shuts the client down.
 */
#include "Startup/PlatformServices.h"

#include "Platform/Ads/AdsSettings.h"
#include "Platform/Purchasing/PurchasingSettings.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/SignIn/SignInSettings.h"
#include "Platform/Storage/SourceAssets.h"
#include "Platform/Tween/SceneTweens.h"

using namespace Platform;

// The initializers run in the order the members are declared in the header, so storage finds http
// and deploymentSettings ready.
PlatformServices::PlatformServices(Runtime& runtime_, const AppOptions& options)
    : runtime(runtime_), dataDir(options.dataDir),
      deploymentSettings(DeploymentSettings::Load(options.settingsFile)),
      playerPrefs(std::make_shared<PlayerPrefs>(options.dataDir / "PlayerPrefs.sqlite")),
      ui(std::make_shared<UIContext>(runtime_)), tweens(SceneTweens::Install(runtime_)),
      firebaseApp(std::make_shared<Firebase::FirebaseApp>()),
      auth(std::make_shared<Firebase::Authentication>(options.dataDir / "firebase" / "auth.json")),
      remoteConfig(std::make_shared<Firebase::RemoteConfig>(options.configFile)),
      analytics(std::make_shared<Firebase::Analytics>(options.dataDir / "analytics.jsonl")),
      crashlytics(std::make_shared<Firebase::Crashlytics>(options.dataDir / "crashlytics.jsonl")),
      appCheck(std::make_shared<Firebase::AppCheck>()), http(std::make_shared<HttpClient>()),
      audio(std::make_shared<AudioSystem>(options.silentAudio ? AudioSystem::Output::Silent
                                                              : AudioSystem::Output::Device)),
      storage(std::make_shared<Firebase::CloudStorage>(http, deploymentSettings.StorageUrl)),
      share(std::make_shared<SharePlugin>(options.dataDir / SharePlugin::FileName)),
      facebook(std::make_shared<Facebook::FacebookSdk>()),
      playGames(std::make_shared<SignIn::PlayGamesPlatform>()),
      consent(std::make_shared<Ads::ConsentInformation>()),
      mobileAds(std::make_shared<Ads::MobileAds>(&runtime_, options.dataDir / Ads::MobileAds::FileName)),
      mediatedNetworks(std::make_shared<Ads::MediatedNetworks>()),
      browser(std::make_shared<Browser>(options.dataDir / Browser::FileName)),
      notifications(std::make_shared<Notifications::AndroidNotificationCenter>(
          options.dataDir / Notifications::AndroidNotificationCenter::FileName)),
      purchasing(std::make_shared<Purchasing::AppStore>(SourceAssetsDir() / "store" / "products.json",
                                                        options.dataDir / "purchasing" /
                                                            Purchasing::AppStore::PendingFileName)) {
    // These three calls work on objects built above, so they can only come once the initializers
    // have run.
    SignIn::ApplySignInSettings(deploymentSettings.SignIn, *playGames, *facebook);
    Ads::ApplyAdsSettings(deploymentSettings.Ads, *consent, *mobileAds);
    Purchasing::ApplyPurchasingSettings(deploymentSettings.Purchasing, *purchasing);
    runtime.SetService(ui);
    // The handler keeps a raw pointer, which stays valid because the destructor removes the
    // handler before the http member is released.
    _phaseHandlers.push_back(
        runtime.AddPhaseHandler(FramePhase::Http, [client = http.get()](float) { client->Pump(); }));
    _phaseHandlers.push_back(runtime.AddPhaseHandler(
        FramePhase::Update, [system = audio.get()](float dt) { system->Update(dt); }));
    // What a frame changed in the preferences reaches the disk at its end, in one transaction, so an
    // ended process loses at most the frame it was in; a pause saves at once.
    _phaseHandlers.push_back(runtime.AddPhaseHandler(FramePhase::EndOfFrame, [this](float) {
        // At 0 the first test fails and a save is tried in this frame. After a failure the counter
        // is 60: the next 59 frames only count down and the 60th tries again, which is one second
        // at 60 frames a second.
        if (_saveRetryIn > 0 && --_saveRetryIn > 0) return;
        SavePreferences();
    }));
    // These saves skip the countdown, so a pause right after a failed save still gets its own try.
    _applicationEvents = runtime.Application().Subscribe([this](ApplicationEvent event) {
        if (event == ApplicationEvent::Pause || event == ApplicationEvent::FocusLost ||
            event == ApplicationEvent::Quit)
            SavePreferences();
    });
}

// Does nothing for a store that is not persistent or has no changes, and then leaves the countdown
// as it was.
void PlatformServices::SavePreferences() {
    if (!playerPrefs->IsPersistent() || !playerPrefs->HasUnsavedChanges()) return;
    // A failed save is logged by the store and kept for the next try, a second later.
    _saveRetryIn = playerPrefs->Save() ? 0 : 60;
}

PlatformServices::~PlatformServices() {
    for (const auto id : _phaseHandlers)
        runtime.RemovePhaseHandler(id);
    // Tasks still waiting (a screen waiting for a tap) may keep the client alive past the game.
    http->Shutdown();
}
