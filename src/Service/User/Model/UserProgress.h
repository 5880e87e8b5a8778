#pragma once
// The player's experience and level.
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/UserDto.h"

class UserProgress {
public:
    int Experience = 0;
    int Level = 0;
    int NextLevelExperience = 0;
    Platform::DateTime UpdateDate;

    // Throws when update_date is not a date.
    static UserProgress FromDto(const UserProgressDto& dto);
};
