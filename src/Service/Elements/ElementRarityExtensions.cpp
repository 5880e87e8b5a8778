/*
 * Turns rarity texts into enum values and back; unknown text falls to Common, while an absent text
 * is an error.
 */
#include "Service/Elements/ElementRarityExtensions.h"

#include <stdexcept>

#include "Platform/Text/TextInfo.h"

ElementRarity ElementRarityExtensions::Parse(std::string_view rarity) {
    const std::string lower = Platform::TextInfo::ToLower(rarity);
    if (lower == "rare") return ElementRarity::Rare;
    if (lower == "epic") return ElementRarity::Epic;
    if (lower == "legendary") return ElementRarity::Legendary;
    if (lower == "divine") return ElementRarity::Divine;
    return ElementRarity::Common;
}

ElementRarity ElementRarityExtensions::Parse(const std::optional<std::string>& rarity) {
    if (!rarity) throw std::invalid_argument("ElementRarityExtensions.Parse: the rarity is missing");
    // The explicit view is needed: a plain std::string converts equally well to both overloads,
    // and the call would be ambiguous.
    return Parse(std::string_view(*rarity));
}

std::string ElementRarityExtensions::Name(ElementRarity rarity) {
    switch (rarity) {
    case ElementRarity::Common:
        return "Common";
    case ElementRarity::Rare:
        return "Rare";
    case ElementRarity::Epic:
        return "Epic";
    case ElementRarity::Legendary:
        return "Legendary";
    case ElementRarity::Divine:
        return "Divine";
    }
    // Reached for a number outside the enum: 7 gives "7".
    return std::to_string(static_cast<int>(rarity));
}
