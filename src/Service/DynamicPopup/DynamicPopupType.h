#pragma once
// The two families of server-driven popups; the member names also end the trigger-state keys.
#include <cstdint>
#include <string_view>
#include <utility>

#include "Platform/Json/Json.h"

enum class DynamicPopupType : std::int32_t { Informative = 0, PersonalOffer = 1 };

template <> struct Platform::Json::EnumNames<DynamicPopupType> {
    static constexpr std::pair<DynamicPopupType, std::string_view> members[] = {
        {DynamicPopupType::Informative, "Informative"}, {DynamicPopupType::PersonalOffer, "PersonalOffer"}};
};

// The member name; the number for a value that names no member.
std::string NameOf(DynamicPopupType type);
