/*
 * Holds what one run of the game shares: shared pointers to the platform services, the data folder
 * path, the deployment settings, and references to the runtime and the tween manager. The
 * constructor builds them in declaration order and hooks them to the runtime. A private save
 * routine and its countdown serve the end-of-frame and application event handlers.
 */
#pragma once
// The engine and phone services of one run: what the runtime would give the game on a phone.
// Made before the container and bound into it as instances.
#include <filesystem>
#include <memory>

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MediatedNetworks.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Browser/Browser.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/CloudStorage.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Http/HttpClient.h"
#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/Purchasing/AppStore.h"
#include "Platform/Share/SharePlugin.h"
#include "Platform/SignIn/PlayGamesPlatform.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/UI/UIContext.h"
#include "Service/Config/DeploymentSettings.h"
#include "Startup/AppOptions.h"

namespace Platform {
class Runtime;
}

// Cannot be copied: the runtime's handlers capture the address of this object, and a copy would
// hold the same handler ids and remove them a second time.
struct PlatformServices {
    PlatformServices(Platform::Runtime& runtime, const AppOptions& options);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Owned by the caller. It must outlive this object, whose destructor still calls it.
    Platform::Runtime& runtime;
    std::filesystem::path dataDir;
    DeploymentSettings deploymentSettings;
    std::shared_ptr<Platform::PlayerPrefs> playerPrefs;
    std::shared_ptr<Platform::UIContext> ui;
    // A reference to the manager SceneTweens::Install returns, not an object owned through this
    // member.
    Platform::TweenManager& tweens;
    std::shared_ptr<Platform::Firebase::FirebaseApp> firebaseApp;
    std::shared_ptr<Platform::Firebase::Authentication> auth;
    std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig;
    std::shared_ptr<Platform::Firebase::Analytics> analytics;
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
    std::shared_ptr<Platform::Firebase::AppCheck> appCheck;
    std::shared_ptr<Platform::HttpClient> http;
    std::shared_ptr<Platform::AudioSystem> audio;
    // Stays below http and deploymentSettings, since its initializer takes the client and the
    // storage address from them.
    std::shared_ptr<Platform::Firebase::CloudStorage> storage;
    std::shared_ptr<Platform::SharePlugin> share;
    std::shared_ptr<Platform::Facebook::FacebookSdk> facebook;
    std::shared_ptr<Platform::SignIn::PlayGamesPlatform> playGames;
    std::shared_ptr<Platform::Ads::ConsentInformation> consent;
    std::shared_ptr<Platform::Ads::MobileAds> mobileAds;
    std::shared_ptr<Platform::Ads::MediatedNetworks> mediatedNetworks;
    std::shared_ptr<Platform::Browser> browser;
    std::shared_ptr<Platform::Notifications::AndroidNotificationCenter> notifications;
    std::shared_ptr<Platform::Purchasing::AppStore> purchasing;

private:
    void SavePreferences();

    // Ids returned by AddPhaseHandler, which the destructor needs to remove the handlers.
    std::vector<std::uint64_t> _phaseHandlers;
    Platform::Subscription _applicationEvents;
    int _saveRetryIn = 0; // frames to wait after a failed save
};
