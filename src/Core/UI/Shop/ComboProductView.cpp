/*
 * Picks a combo card's picture: a fixed table turns the product id into a position in the card's
 * own comboIcons list, and that entry's sprite and tint go onto the icon.
 */
#include "Core/UI/Shop/ComboProductView.h"

#include <array>
#include <string_view>
#include <utility>

#include "Platform/UI/Image.h"

using namespace Platform;

int ComboProductView::IconIndex(const std::string& productName) {
    static constexpr std::array<std::pair<std::string_view, int>, 16> Table{{
        {"combo_welcome", 0},
        {"custom_2", 0},
        {"combo_starter", 1},
        {"custom_5", 1},
        {"combo_beginner", 2},
        {"combo_apprentice", 3},
        {"custom_10", 3},
        {"combo_res_small", 4},
        {"combo_res_medium", 5},
        {"combo_res_big", 6},
        {"combo_random_element_5000_energy", 7},
        {"custom_15", 8},
        {"custom_20", 9},
        {"custom_25", 10},
        {"custom_30", 10},
        {"", -1},
    }};
    // Ids must match in full and with the same case; several ids may share a picture, as
    // "combo_starter" and "custom_5" both give 1.
    for (const auto& [id, index] : Table)
        if (!id.empty() && id == productName) return index;
    return -1;
}

void ComboProductView::SetIcon(const std::string& productName) {
    const int index = IconIndex(productName);
    // The list comes from the template and may be shorter than the table expects: with 5 entries,
    // index 7 changes nothing.
    if (index < 0 || !icon || static_cast<std::size_t>(index) >= comboIcons.size()) return;
    const ComboIcon& entry = comboIcons[static_cast<std::size_t>(index)];
    // An entry without a sprite still applies its tint to the template's picture.
    if (entry.icon) icon->sprite = entry.icon;
    icon->color = entry.tint;
}
