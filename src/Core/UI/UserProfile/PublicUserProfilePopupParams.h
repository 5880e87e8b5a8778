#pragma once
// How another player's profile popup opens: that player's public data and statistics.
#include <optional>
#include <utility>

#include "Service/User/Model/UserData.h"
#include "Service/User/Model/UserStats.h"

class PublicUserProfilePopupParams {
public:
    PublicUserProfilePopupParams(std::optional<::UserData> userData, ::UserStats userStats)
        : UserData(std::move(userData)), UserStats(std::move(userStats)) {}

    std::optional<::UserData> UserData;
    ::UserStats UserStats;
};
