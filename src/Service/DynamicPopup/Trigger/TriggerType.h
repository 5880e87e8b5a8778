#pragma once
// What fires a popup; each of the six trigger engines takes one type.
#include <cstdint>
#include <string_view>
#include <utility>

#include "Platform/Json/Json.h"

enum class TriggerType : std::int32_t {
    Login = 0,
    Merge = 1,
    Result = 2,
    OutOfEnergy = 3,
    OutOfHints = 4,
    OutOfGold = 5
};

template <> struct Platform::Json::EnumNames<TriggerType> {
    static constexpr std::pair<TriggerType, std::string_view> members[] = {
        {TriggerType::Login, "Login"},           {TriggerType::Merge, "Merge"},
        {TriggerType::Result, "Result"},         {TriggerType::OutOfEnergy, "OutOfEnergy"},
        {TriggerType::OutOfHints, "OutOfHints"}, {TriggerType::OutOfGold, "OutOfGold"}};
};
