#pragma once
// The player's energy, what combinations cost and how energy refills.
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/UserDto.h"

class UserEnergy {
public:
    int CurrentEnergy = 0;
    int MaxRenewableEnergy = 0;
    int MergeCost = 0;
    int DuplicateCost = 0;
    int NothingCost = 0;
    int RefreshmentCooldownSec = 0;
    int RefreshmentEnergy = 0;
    int EnergyPerAd = 0;
    Platform::DateTime UpdateDate;
    // UTC without offset, to compare with the UTC time; the minimum when there is no timed infinite
    // energy.
    Platform::DateTime InfinityEnergyExpirationDate;
    bool InfiniteEnergyForever = false;

    // Throws when update_date is not a date.
    static UserEnergy FromDto(const UserEnergyDto& dto);
};
