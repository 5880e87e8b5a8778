#pragma once
// One rewarded ad that the mobile ads stand-in loaded for an ad unit. Showing it plays the stand-in's
// scripted show (see MobileAds); its events are raised from the frame loop, on the main thread, and
// never after Destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Events/Event.h"

namespace Platform::Ads {

class MobileAds;

// What an ad earned, in micro-units of the currency (1 000 000 are one unit).
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

// The reward the player earned by watching.
struct Reward {
    std::string Type;
    double Amount = 0;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    RewardedAd(std::weak_ptr<MobileAds> owner, std::string adUnitId)
        : _owner(std::move(owner)), _adUnitId(std::move(adUnitId)) {}

    const std::string& AdUnitId() const { return _adUnitId; }
    // False once destroyed or when the test surface says so.
    bool CanShowAd() const { return canShow && !_destroyed; }
    // Covers the screen; onReward runs when the player earned the reward. A show of an ad that cannot be
    // shown ends with OnAdFullScreenContentFailed.
    void Show(std::function<void(Reward)> onReward);
    void Destroy() { _destroyed = true; }
    bool IsDestroyed() const { return _destroyed; }

    Event<AdValue> OnAdPaid;
    Event<std::string> OnAdFullScreenContentFailed; // the error's message
    Event<> OnAdFullScreenContentClosed;

    // Test surface.
    bool canShow = true;

private:
    std::weak_ptr<MobileAds> _owner;
    std::string _adUnitId;
    bool _destroyed = false;
};

} // namespace Platform::Ads
