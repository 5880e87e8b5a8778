#pragma once
// One server achievement the player has unlocked.
#include <string>

#include "Service/Backend/Dto/UserDto.h"

class UserAchievement {
public:
    std::string AchievementType;
    std::string Identifier;

    static UserAchievement FromDto(const UserAchievementDto& dto);
};
