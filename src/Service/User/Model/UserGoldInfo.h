/*
 * Holds the gold amount, which FromDto fills by position.
 */
#pragma once
// The player's gold.
#include "Service/Backend/Dto/UserDto.h"

class UserGoldInfo {
public:
    int GoldAmount = 0;

    static UserGoldInfo FromDto(const UserGoldInfoDto& dto);
};
