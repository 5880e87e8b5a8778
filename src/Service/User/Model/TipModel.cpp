/*
 * Converts one wire tip and answers rarity lookups for its parents. Absent texts and parents
 * become empty values, while the rarity has no such fallback.
 */
#include "Service/User/Model/TipModel.h"

#include "Service/Elements/ElementRarityExtensions.h"

TipModel TipModel::FromDto(const TipDto& dto) {
    TipModel tip;
    tip.ElementName = dto.elem_name.value_or("");
    tip.Parents = dto.parents.value_or(std::vector<std::string>{});
    tip.ImagePath = dto.image_path.value_or("");
    tip.Rarity = ElementRarityExtensions::Parse(dto.rarity);
    tip.Source = dto.hint_source.value_or("");
    // Stays absent when the wire has no map, unlike the fields above.
    tip.ParentsImagePaths = dto.parents_image_paths;
    if (dto.parents_non_common_rarity)
        for (const auto& [parent, rarity] : *dto.parents_non_common_rarity)
            tip.ParentsRarities[parent] = ElementRarityExtensions::Parse(std::string_view(rarity));
    return tip;
}

ElementRarity TipModel::GetParentRarity(const std::string& parentName) const {
    // Uses find rather than operator[], which would insert an entry and cannot run on a const map.
    const auto found = ParentsRarities.find(parentName);
    return found == ParentsRarities.end() ? ElementRarity::Common : found->second;
}
