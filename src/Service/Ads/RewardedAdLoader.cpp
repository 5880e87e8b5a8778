/*
 * Each load answer either stores the ad and clears the failure count, or raises the count and
 * starts a delayed reload, so failed loads keep retrying without a caller. Show takes the stored
 * ad, turns its callbacks into one awaited result and, after a reward, destroys the ad and asks
 * for the next. Callbacks that use the loader check its task lifetime first, since they hold a
 * bare pointer to it.
 */
#include "Service/Ads/RewardedAdLoader.h"

#include <algorithm>
#include <limits>

#include "Platform/Ads/MobileAds.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Waits.h"
#include "Service/UserRevenue/UserRevenueService.h"

using namespace Platform;

RewardedAdLoader::RewardedAdLoader(std::string adUnitId,
                                   std::shared_ptr<UserRevenueService> userRevenueService,
                                   std::shared_ptr<Ads::MobileAds> mobileAds)
    : _adUnitId(std::move(adUnitId)), _userRevenueService(std::move(userRevenueService)),
      _mobileAds(std::move(mobileAds)) {}

int RewardedAdLoader::RetryDelayMilliseconds(int retryAttempts) {
    // One failure gives 1 << 1, so 2000 ms. At 21 the result is 2,097,152,000; 22 would exceed the
    // int limit of 2,147,483,647.
    const int exponent = std::clamp(retryAttempts, 0, MaxBackOffExponent);
    return (1 << exponent) * 1000;
}

void RewardedAdLoader::LoadAd() {
    if (!_mobileAds) return;
    _mobileAds->LoadRewardedAd(_adUnitId, Ads::AdRequest{},
                               [alive = TaskLifetime(), this](std::shared_ptr<Ads::RewardedAd> ad,
                                                              std::optional<std::string> error) {
                                   if (!alive.expired()) OnAdLoaded(std::move(ad), std::move(error));
                               });
}

void RewardedAdLoader::OnAdLoaded(std::shared_ptr<Ads::RewardedAd> ad, std::optional<std::string> error) {
    if (ad && !error) {
        _rewardedAd = std::move(ad);
        _retryAttempts = 0;
        return;
    }
    if (error) Log::Error("Rewarded ad failed to load with error : {}", *error);
    // Raised before the delay is computed, so the first wait is 2 s and not 1 s; the check
    // prevents signed overflow.
    if (_retryAttempts < std::numeric_limits<int>::max()) ++_retryAttempts;
    _tasks.Start(LoadAfter(RetryDelayMilliseconds(_retryAttempts)), "rewarded ad reload");
}

Task<> RewardedAdLoader::LoadAfter(int milliseconds) {
    co_await Delay(milliseconds / 1000.0, _tasks.Token());
    LoadAd();
}

Task<bool> RewardedAdLoader::Show() {
    // The local copy keeps this ad alive across the wait, even if a load that ends meanwhile
    // replaces the member.
    const std::shared_ptr<Ads::RewardedAd> ad = _rewardedAd;
    if (!ad || !ad->CanShowAd()) co_return false;
    CompletionSource<bool> outcome;
    const auto paid = ad->OnAdPaid.Subscribe([alive = TaskLifetime(), this](const Ads::AdValue& value) {
        if (!alive.expired()) HandleRewardedAdPaid(value);
    });
    const auto failed =
        ad->OnAdFullScreenContentFailed.Subscribe([outcome](const std::string& error) mutable {
            Log::Error("Rewarded ad failed to show with error : {}", error);
            outcome.TrySetResult(false);
        });
    const auto closed =
        ad->OnAdFullScreenContentClosed.Subscribe([outcome]() mutable { outcome.TrySetResult(false); });
    // A close after the reward finds the outcome already set, so its false changes nothing.
    ad->Show([outcome](const Ads::Reward&) mutable { outcome.TrySetResult(true); });
    const bool rewarded = co_await outcome;
    if (!rewarded) co_return false;
    ad->Destroy();
    // Clears only the ad just shown; a newer one stored during the show stays.
    if (_rewardedAd == ad) _rewardedAd.reset();
    LoadAd();
    co_return true;
}

void RewardedAdLoader::HandleRewardedAdPaid(const Ads::AdValue& adValue) {
    Log::Info("Rewarded ad of {} paid {} micro-units of {}", _adUnitId, adValue.Value, adValue.CurrencyCode);
    if (!_userRevenueService) return;
    _tasks.Start(_userRevenueService->AddAdsRevenue(static_cast<double>(adValue.Value)), "ad revenue report");
}
