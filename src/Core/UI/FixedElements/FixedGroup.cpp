/*
 * Turns stored JSON text into a group and back. Parse refuses the whole text when a name or an
 * element has the wrong type, yet lets a bad index through as -1, so one wrong number does not
 * cost the player the group.
 */
#include "Core/UI/FixedElements/FixedGroup.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Platform/Json/Json.h"

using namespace Platform;

std::optional<FixedGroup> FixedGroup::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto parsed = Json::Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json::Value& json = *parsed;
    FixedGroup group;
    if (const auto found = json.find("index"); found != json.end()) {
        group.index = -1;
        constexpr auto Max = std::numeric_limits<int>::max();
        // Unsigned values are tested first and compared as 64-bit, so 3000000000 is seen to exceed
        // int and leaves -1 instead of wrapping. A negative number such as -5 reaches the signed
        // branch and is kept as -5; a fraction such as 2.5 matches neither.
        if (found->is_number_unsigned()) {
            if (const auto value = found->get<std::uint64_t>(); value <= static_cast<std::uint64_t>(Max))
                group.index = static_cast<int>(value);
        } else if (found->is_number_integer()) {
            const auto value = found->get<std::int64_t>();
            if (value >= std::numeric_limits<int>::min() && value <= Max)
                group.index = static_cast<int>(value);
        }
    }
    if (const auto found = json.find("name"); found != json.end()) {
        if (!found->is_string()) return std::nullopt;
        group.name = found->get<std::string>();
    }
    if (const auto found = json.find("elements"); found != json.end()) {
        if (!found->is_array()) return std::nullopt;
        for (const auto& element : *found) {
            if (!element.is_string()) return std::nullopt;
            group.elements.push_back(element.get<std::string>());
        }
    }
    return group;
}

std::string FixedGroup::ToJson() const {
    return Json::Write(*this);
}

bool FixedGroup::Contains(std::string_view elementName) const {
    return std::find(elements.begin(), elements.end(), elementName) != elements.end();
}
