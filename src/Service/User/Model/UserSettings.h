#pragma once
// Server-side player settings: how many machine slots are open.
#include "Service/Backend/Dto/UserDto.h"

class UserSettings {
public:
    int NumberOfSlots = 0;

    static UserSettings FromDto(const UserSettingsDto& dto);
};
