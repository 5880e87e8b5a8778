#pragma once
// The one mapping from a server rarity text to ElementRarity.
#include <optional>
#include <string>
#include <string_view>

#include "Service/Elements/ElementRarity.h"

class ElementRarityExtensions {
public:
    // Case-insensitive: "rare", "epic", "legendary", "divine"; any other text is Common.
    static ElementRarity Parse(std::string_view rarity);
    // A missing text throws std::invalid_argument.
    static ElementRarity Parse(const std::optional<std::string>& rarity);
    // The rarity's display name: "Common", "Rare", "Epic", "Legendary", "Divine".
    static std::string Name(ElementRarity rarity);
};
