#pragma once
// Every hint and blueprint the player has unlocked, in server order.
#include <vector>

#include "Service/Backend/Dto/UserDto.h"
#include "Service/User/Model/TipModel.h"

class UserTip {
public:
    std::vector<TipModel> TipModels;

    // Throws when unlocked_hints is missing or an entry cannot be converted.
    static UserTip FromDto(const UserTipDto& dto);
};
