#pragma once
// How services open the reward popup without the UI layer: the popup hub's OpenRewardablePopup.
#include "Platform/Tasks/Task.h"
#include "Service/Rewards/RewardablePopupParam.h"

class IRewardablePopupOpener {
public:
    virtual ~IRewardablePopupOpener() = default;
    // Opens the reward popup at once and completes when the popup that is then current has closed,
    // claimed or not (at once when none is current).
    virtual Platform::Task<> OpenRewardablePopup(RewardablePopupParam param) = 0;
};
