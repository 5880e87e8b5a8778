#pragma once
// Rewarded video ads under two fixed ad keys. Init starts the chain once: the consent information
// update, the consent form when required, and, when ads may be requested, the start of the mobile
// ads service; a failed step ends the chain for the run and every key stays unavailable. Once the
// ads service has started, the mediated networks get their privacy flags and both providers
// initialise (energy first), sharing one loader per ad unit.
//
// ShowAd logs "ad_show_" + key for every show request of a known key, counts a watched ad and grants
// the key's signed reward: add-signed-reward, then "collect" (whose user record is applied) unless
// the grant was refused; both go to the backend directly, outside the reward service's lock, and
// their failures reach the caller. One show runs at a time: a ShowAd while another runs answers
// false at once, as when no ad can be shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/RewardDto.h"

namespace Platform {
class PlayerPrefs;
namespace Ads {
class ConsentInformation;
class MediatedNetworks;
class MobileAds;
} // namespace Ads
namespace Firebase {
class Analytics;
class Crashlytics;
class RemoteConfig;
} // namespace Firebase
} // namespace Platform

class BaseRewardedAdProvider;
class CollectBackendService;
class IUserService;
class RewardedAdLoader;
class UserRevenueService;
struct UserDto;

class DynamicAdsService {
public:
    static constexpr const char* RewardedAdEnergyKey = "rewarded_ad_energy";
    static constexpr const char* RewardedAdHintKey = "rewarded_ad_hints";

    // Applies a player record that a backend answer carried (the account service's UpdateUser).
    using UpdateUser = std::function<void(const UserDto&)>;

    struct Platforms {
        std::shared_ptr<Platform::Ads::ConsentInformation> consent;
        std::shared_ptr<Platform::Ads::MobileAds> mobileAds;
        std::shared_ptr<Platform::Ads::MediatedNetworks> mediatedNetworks;
        std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig;
        std::shared_ptr<Platform::PlayerPrefs> playerPrefs;
        std::shared_ptr<Platform::Firebase::Analytics> analytics;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
    };

    DynamicAdsService(std::shared_ptr<UserRevenueService> userRevenueService,
                      std::shared_ptr<CollectBackendService> collectBackendService,
                      std::shared_ptr<IUserService> userService, UpdateUser updateUser, Platforms platforms);
    ~DynamicAdsService();

    // Complete at once; the first call starts the consent chain.
    Platform::Task<> Init();
    // Whether the key's ad can be shown now and, for a key with a signed reward, whether the backend
    // accepts that reward in a dry run.
    Platform::Task<bool> CanShowAd(std::string key);
    // Whether the player watched the ad to its reward.
    Platform::Task<bool> ShowAd(std::string key);
    // The key's configured signed reward; none for an unknown or unconfigured key.
    std::optional<RewardDto> GetSignedReward(const std::string& key) const;
    // The loader of an ad unit, made (and its first load started) on first use.
    std::shared_ptr<RewardedAdLoader> ADLoaderFactory(const std::string& adUnitId);

    bool IsInitialized() const { return _isInitialized; }
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    void OnConsentInfoUpdated(const std::optional<std::string>& error);
    void OnConsentFormDone(const std::optional<std::string>& error);
    void OnInitializationComplete();
    BaseRewardedAdProvider* Provider(const std::string& key) const;
    Platform::Task<bool> WatchAndGrant(std::string key, std::shared_ptr<BaseRewardedAdProvider> provider);

    std::shared_ptr<UserRevenueService> _userRevenueService;
    std::shared_ptr<CollectBackendService> _collectBackendService;
    std::shared_ptr<IUserService> _userService;
    UpdateUser _updateUser;
    Platforms _platforms;
    std::vector<std::pair<std::string, std::shared_ptr<BaseRewardedAdProvider>>> _rewardedAdProviders;
    std::vector<std::pair<std::string, std::shared_ptr<RewardedAdLoader>>> _rewardedAdLoaders;
    bool _isInitialized = false;
    bool _showRunning = false;
    Platform::TaskScope _tasks; // last: ends the shows before the members they use
};
