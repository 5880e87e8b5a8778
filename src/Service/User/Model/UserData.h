#pragma once
// A player's profile: name, avatar, signature elements, title, terms acceptance and free-form data.
// Serves the signed-in player and other players' public data alike.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Elements/ElementRarity.h"

class UserData {
public:
    std::string Name;
    std::string ProfileAvatarElement;
    std::vector<std::string> ProfileFixedElements;
    std::vector<bool> ProfileFixedFirstEver;
    std::optional<std::vector<ElementRarity>> ProfileFixedRarity;
    std::vector<std::string> Title;
    // The minimum date-time (offset zero) means the terms were never accepted.
    Platform::DateTime TermsOfServiceAcceptDate;
    Platform::Json::Value Data; // as received

    // Absent for an absent record.
    static std::optional<UserData> FromDto(const std::optional<UserDataDto>& dto);
};
