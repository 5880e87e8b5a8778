#pragma once
// The player's blueprint charges and the blueprint price.
#include "Service/Backend/Dto/UserDto.h"

class BlueprintChargeInfo {
public:
    int BlueprintChargeAmount = 0;
    int BlueprintCost = 0;

    static BlueprintChargeInfo FromDto(const BlueprintChargeInfoDto& dto);
};
