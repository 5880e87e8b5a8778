/*
 * Looks the value up in the JSON name table, so state keys and JSON share one spelling.
 */
#include "Service/DynamicPopup/DynamicPopupType.h"

#include <string>

std::string NameOf(DynamicPopupType type) {
    for (const auto& [member, name] : Platform::Json::EnumNames<DynamicPopupType>::members)
        if (member == type) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(type));
}
