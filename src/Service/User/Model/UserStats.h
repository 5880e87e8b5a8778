#pragma once
// A player's element statistics; the common-element count is derived from the others.
#include "Service/Backend/Dto/UserDto.h"

class UserStats {
public:
    int InventedElements = 0;
    int NumberOfCreatedElements = 0;
    int NumberOfElements = 0;
    int NumberOfMerges = 0;
    int NumberOfCommonElements = 0;
    int NumberOfRareElements = 0;
    int NumberOfEpicElements = 0;
    int NumberOfLegendaryElements = 0;
    int NumberOfDivineElements = 0;

    static UserStats FromDto(const UserStatsDto& dto);
};
