/*
 * Runs the rewarded ads from the consent dialogue to the granted reward. Init starts a chain of
 * callbacks: consent update, consent form, ads initialisation, then the providers, which get their
 * loaders here. A failure on the way ends the chain and leaves the providers without loaders, so
 * no ad can be shown. ShowAd then lets one ad run at a time, and for a key with a signed reward it
 * registers the reward with the backend, collects it and passes on the player record that comes
 * back.
 */
#include "Service/Ads/DynamicAdsService.h"

#include <algorithm>

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MediatedNetworks.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Service/Ads/BaseRewardedAdProvider.h"
#include "Service/Ads/RewardedAdLoader.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

DynamicAdsService::DynamicAdsService(std::shared_ptr<UserRevenueService> userRevenueService,
                                     std::shared_ptr<CollectBackendService> collectBackendService,
                                     std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                                     Platforms platforms)
    : _userRevenueService(std::move(userRevenueService)),
      _collectBackendService(std::move(collectBackendService)), _userService(std::move(userService)),
      _updateUser(std::move(updateUser)), _platforms(std::move(platforms)) {
    // The providers exist from the start, so a key can be looked up before Init has finished; they
    // refuse to show until their own Init has run.
    for (const char* key : {RewardedAdEnergyKey, RewardedAdHintKey})
        _rewardedAdProviders.emplace_back(key, std::make_shared<BaseRewardedAdProvider>(
                                                   key, _platforms.remoteConfig, _platforms.playerPrefs));
}

DynamicAdsService::~DynamicAdsService() = default;

Task<> DynamicAdsService::Init() {
    if (_isInitialized) return CompletedTask();
    // Set before the consent request rather than on its success, so later calls return at once and
    // do not start a second chain.
    _isInitialized = true;
    if (_platforms.consent)
        _platforms.consent->Update(Ads::ConsentRequestParameters{},
                                   [alive = TaskLifetime(), this](const std::optional<std::string>& error) {
                                       // The callback may arrive after the service is gone. The
                                       // weak lifetime is captured beside this and tested before
                                       // this is used; the later callbacks do the same.
                                       if (!alive.expired()) OnConsentInfoUpdated(error);
                                   });
    return CompletedTask();
}

void DynamicAdsService::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        const std::string line = "Failed to update consent info with error : " + *error;
        if (_platforms.crashlytics)
            _platforms.crashlytics->Log(line);
        else
            Log::Error("{}", line);
        // Without consent information the form is not requested, and the chain ends here.
        return;
    }
    _platforms.consent->LoadAndShowConsentFormIfRequired(
        [alive = TaskLifetime(), this](const std::optional<std::string>& formError) {
            if (!alive.expired()) OnConsentFormDone(formError);
        });
    if (_platforms.mobileAds) _platforms.mobileAds->SetRaiseAdEventsOnMainThread(true);
}

void DynamicAdsService::OnConsentFormDone(const std::optional<std::string>& error) {
    if (error) {
        Log::Error("Failed to load consent form with error : {}", *error);
        return;
    }
    // A form that finished without error does not mean that ads are allowed, so the permission is
    // asked separately.
    if (!_platforms.consent->CanRequestAds()) {
        Log::Info("Ads may not be requested; rewarded ads stay off");
        return;
    }
    if (!_platforms.mobileAds) return;
    _platforms.mobileAds->Initialize([alive = TaskLifetime(), this](Ads::InitializationStatus) {
        if (!alive.expired()) OnInitializationComplete();
    });
}

void DynamicAdsService::OnInitializationComplete() {
    // The networks get their privacy settings before the providers are initialised, because that
    // step already starts loading ads.
    if (auto& networks = _platforms.mediatedNetworks) {
        networks->AppLovinInitialize();
        networks->AppLovinSetDoNotSell(true);
        networks->ThirdNetworkSetMetaData("privacy.consent", true);
        networks->ThirdNetworkSetMetaData("gdpr.consent", true);
        networks->IronSourceSetConsent(true);
        networks->IronSourceSetMetaData("do_not_sell", "true");
    }
    // Each provider calls the factory within Init and does not keep it, so capturing this needs no
    // lifetime check here.
    for (auto& [key, provider] : _rewardedAdProviders)
        provider->Init([this](const std::string& adUnitId) { return ADLoaderFactory(adUnitId); });
}

// Returns one loader per ad unit. If both keys are configured with the same unit, the first
// creates the loader and starts its load, and the second receives that same loader, so they share
// one loaded ad.
std::shared_ptr<RewardedAdLoader> DynamicAdsService::ADLoaderFactory(const std::string& adUnitId) {
    const auto found = std::find_if(_rewardedAdLoaders.begin(), _rewardedAdLoaders.end(),
                                    [&](const auto& entry) { return entry.first == adUnitId; });
    if (found != _rewardedAdLoaders.end()) return found->second;
    auto loader = std::make_shared<RewardedAdLoader>(adUnitId, _userRevenueService, _platforms.mobileAds);
    loader->LoadAd();
    _rewardedAdLoaders.emplace_back(adUnitId, loader);
    return loader;
}

BaseRewardedAdProvider* DynamicAdsService::Provider(const std::string& key) const {
    for (const auto& [name, provider] : _rewardedAdProviders)
        if (name == key) return provider.get();
    return nullptr;
}

// Asks the provider first, so the backend is called only when an ad is ready and the watch limit
// permits it. A key without a signed reward needs no backend answer.
Task<bool> DynamicAdsService::CanShowAd(std::string key) {
    BaseRewardedAdProvider* provider = Provider(key);
    if (!provider || !provider->IsCanBeShow()) co_return false;
    const auto& model = provider->Model();
    if (!model || !model->signed_reward) co_return true;
    co_return co_await _collectBackendService->CheckSignedReward(*model->signed_reward);
}

// Gives none for an unknown key, for a provider without configuration and for a configuration
// without a signed reward.
std::optional<RewardDto> DynamicAdsService::GetSignedReward(const std::string& key) const {
    const BaseRewardedAdProvider* provider = Provider(key);
    if (!provider || !provider->Model()) return std::nullopt;
    return provider->Model()->signed_reward;
}

Task<bool> DynamicAdsService::ShowAd(std::string key) {
    const auto found = std::find_if(_rewardedAdProviders.begin(), _rewardedAdProviders.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == _rewardedAdProviders.end()) co_return false;
    // The flag covers all keys and stays set through the backend calls that follow the ad, so a
    // second ad can start only after the first one's reward has been dealt with.
    if (_showRunning) {
        Log::Info("A rewarded ad is running already; {} is not shown", key);
        // The event is logged for a refused request too, so its count is not the number of ads
        // watched. An unknown key has returned earlier and logs nothing.
        if (_platforms.analytics) _platforms.analytics->LogEvent("ad_show_" + key);
        co_return false;
    }
    _showRunning = true;
    // Taken before the wait, because in the handler below the service may no longer exist to be
    // asked.
    const auto alive = TaskLifetime();
    try {
        const bool watched = co_await WatchAndGrant(key, found->second);
        _showRunning = false;
        co_return watched;
    } catch (...) {
        // An ended service unwinds here too: then nothing of it may be touched.
        if (!alive.expired()) _showRunning = false;
        // The caller gets the error of the show or of a backend call, after the flag was released
        // for the next ad.
        throw;
    }
}

// Both parameters are taken by value, so the coroutine keeps its own key and a share in the
// provider across every wait. The result says whether the ad was watched, not whether the reward
// was granted.
Task<bool> DynamicAdsService::WatchAndGrant(std::string key,
                                            std::shared_ptr<BaseRewardedAdProvider> provider) {
    const bool watched = co_await provider->Show();
    if (_platforms.analytics) _platforms.analytics->LogEvent("ad_show_" + key);
    if (!watched) co_return false;
    const auto& model = provider->Model();
    if (!model || !model->signed_reward) co_return true;
    // A copy, so that the two backend calls below work on the same reward whatever happens to the
    // model during the waits.
    const RewardDto reward = *model->signed_reward;
    const auto granted = co_await _collectBackendService->AddSignedReward(reward);
    // A detail in the answer is taken as a refusal. The collect is skipped, yet the result stays
    // true because the ad was watched.
    if (granted.detail) {
        Log::Info("The backend refused the signed reward of {}; nothing is collected", key);
        co_return true;
    }
    CollectRequestDto request;
    request.user_id = _userService ? _userService->GetUserId() : std::string();
    request.to_collect = std::vector<RewardDto>{reward};
    // The collect follows only after the backend has accepted the signed reward, and it asks for
    // exactly that one reward.
    const auto collected = co_await _collectBackendService->Collect(std::move(request));
    // A record that arrives while no callback is set is dropped without a warning; the warning is
    // only for an answer without a record.
    if (collected.user && _updateUser)
        _updateUser(*collected.user);
    else if (!collected.user)
        Log::Warning("The collect of the signed reward of {} brought no player record", key);
    co_return true;
}
