#pragma once
// The open parameter of the reward popup: the reward to show and claim. Every caller names it
// "Reward"; the popup does not read the name.
#include <string>

#include "Service/Backend/Dto/RewardDto.h"

struct RewardablePopupParam {
    std::string Name = "Reward";
    ::RewardDto RewardDto;
};
