/*
 * Lists the button actions and ties each to its JSON spelling, so a new member also needs its own
 * row in the table.
 */
#pragma once
// What an informative popup's action button does.
#include <cstdint>
#include <string_view>
#include <utility>

#include "Platform/Json/Json.h"

enum class CtaType : std::int32_t { Link = 0, RewardLink = 1, RateUs = 2 };

template <> struct Platform::Json::EnumNames<CtaType> {
    static constexpr std::pair<CtaType, std::string_view> members[] = {
        {CtaType::Link, "Link"}, {CtaType::RewardLink, "RewardLink"}, {CtaType::RateUs, "RateUs"}};
};
