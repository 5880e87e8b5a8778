#pragma once
// The open parameter of the daily-bonus popup, built by DailyBonusService::Start.
#include <functional>

#include "Platform/Tasks/Task.h"
#include "Platform/Time/DateTime.h"
#include "Service/DailyBonus/DailyBonusConfig.h"

struct DailyBonusParam {
    ::DailyBonusConfig DailyBonusConfig;
    // The block that can be claimed (the due day modulo 7); -1 when no day is due.
    int RewardDay = -1;
    // Claims that day; a failure reaches the caller.
    std::function<Platform::Task<>()> ClaimAction;
    // The valid time of the due day; the minimum date when the due day is 0.
    Platform::DateTime NextRewardTime;
};
