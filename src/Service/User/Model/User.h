#pragma once
// The signed-in player's record as the backend keeps it. Built whole from one wire record and never
// edited afterwards: a newer record replaces it, and readers share one instance.
#include <optional>
#include <string>
#include <vector>

#include "Service/Backend/Dto/RewardDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/User/Model/BlueprintChargeInfo.h"
#include "Service/User/Model/HintChargeInfo.h"
#include "Service/User/Model/UserAchievement.h"
#include "Service/User/Model/UserData.h"
#include "Service/User/Model/UserEnergy.h"
#include "Service/User/Model/UserGoldInfo.h"
#include "Service/User/Model/UserProgress.h"
#include "Service/User/Model/UserRevenueData.h"
#include "Service/User/Model/UserSettings.h"
#include "Service/User/Model/UserStats.h"
#include "Service/User/Model/UserTip.h"

class User {
public:
    // The member names repeat the type names, so the types are named from the global scope.
    std::string Id;
    std::optional<::UserData> UserData;
    ::UserRevenueData UserRevenueData;
    std::vector<UserAchievement> Achievements;
    ::UserProgress UserProgress;
    std::optional<std::vector<RewardDto>> RewardsToCollect; // as received
    ::UserEnergy UserEnergy;
    ::UserStats UserStats;
    ::UserGoldInfo UserGoldInfo;
    ::UserSettings UserSettings;
    ::UserTip UserTip;
    ::HintChargeInfo HintChargeInfo;
    ::BlueprintChargeInfo BlueprintChargeInfo;
    std::optional<WeeklyStatDto> PrevWeeklyStat;    // as received
    std::optional<WeeklyStatDto> CurrentWeeklyStat; // as received

    // Throws std::runtime_error, naming the member, when a required part is missing or a strict date
    // does not parse; nothing is returned half converted.
    static User FromDto(const UserDto& dto);
};
