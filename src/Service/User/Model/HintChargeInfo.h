#pragma once
// The player's hint charges and the hint prices.
#include "Service/Backend/Dto/UserDto.h"

class HintChargeInfo {
public:
    int HintChargeAmount = 0;
    int UnlockHintCost = 0;
    int UnlockHintGoldCost = 0;

    static HintChargeInfo FromDto(const HintChargeInfoDto& dto);
};
