#pragma once
// Keeps one loaded rewarded ad of one ad unit: loads it, loads again after a failure with a
// doubling wait, shows it, and reports what the ad earned to the player's revenue record. Keys that
// share an ad unit share its loader and so its one loaded ad.
#include <memory>
#include <optional>
#include <string>

#include "Platform/Ads/RewardedAd.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform::Ads {
class MobileAds;
}

class UserRevenueService;

class RewardedAdLoader {
public:
    // The wait after a failed load doubles from 2 s up to 2^21 s (a millisecond count that still fits
    // a signed 32-bit integer) and stays there.
    static constexpr int MaxBackOffExponent = 21;

    RewardedAdLoader(std::string adUnitId, std::shared_ptr<UserRevenueService> userRevenueService,
                     std::shared_ptr<Platform::Ads::MobileAds> mobileAds);

    // Asks the ads service for an ad of the unit; the answer replaces the loaded ad, or starts the
    // wait before the next attempt.
    void LoadAd();
    // False at once without a showable ad. Otherwise true when the player earned the reward (the ad
    // is then used up and the next one loads), false when the ad failed to show or was closed first
    // (the ad stays, nothing loads). The first outcome wins.
    Platform::Task<bool> Show();
    // Adds the paid value, in micro-units as the ads service reports it, to the ads revenue.
    void HandleRewardedAdPaid(const Platform::Ads::AdValue& adValue);

    const std::shared_ptr<Platform::Ads::RewardedAd>& GetRewardedAd() const { return _rewardedAd; }
    const std::string& AdUnitId() const { return _adUnitId; }
    int RetryAttempts() const { return _retryAttempts; }
    // The wait after the given number of consecutive failed loads.
    static int RetryDelayMilliseconds(int retryAttempts);

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    void OnAdLoaded(std::shared_ptr<Platform::Ads::RewardedAd> ad, std::optional<std::string> error);
    Platform::Task<> LoadAfter(int milliseconds);

    std::string _adUnitId;
    std::shared_ptr<UserRevenueService> _userRevenueService;
    std::shared_ptr<Platform::Ads::MobileAds> _mobileAds;
    std::shared_ptr<Platform::Ads::RewardedAd> _rewardedAd;
    int _retryAttempts = 0;
    Platform::TaskScope _tasks; // last: ends the waits before the members they use
};
