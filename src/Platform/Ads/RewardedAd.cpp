/*
 * Hands the ad to its service for the show; once that is gone, nothing happens.
 */
#include "Platform/Ads/RewardedAd.h"

#include "Platform/Ads/MobileAds.h"

namespace Platform::Ads {

void RewardedAd::Show(std::function<void(Reward)> onReward) {
    if (auto owner = _owner.lock()) owner->PlayShow(shared_from_this(), std::move(onReward));
}

} // namespace Platform::Ads
