#pragma once
// One unlocked hint or blueprint: the element, the parents of its recipe and their looks.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Service/Backend/Dto/UserDto.h"
#include "Service/Elements/ElementRarity.h"

class TipModel {
public:
    static constexpr std::string_view HintSource = "hint";
    static constexpr std::string_view BlueprintSource = "blueprint";

    std::string ElementName;
    std::vector<std::string> Parents;
    std::string ImagePath;
    ElementRarity Rarity = ElementRarity::Common;
    std::string Source; // HintSource or BlueprintSource
    std::optional<std::map<std::string, std::string>> ParentsImagePaths;
    // Only the parents that are not Common.
    std::map<std::string, ElementRarity> ParentsRarities;

    // Throws when the rarity is missing.
    static TipModel FromDto(const TipDto& dto);
    // Common for a parent not listed.
    ElementRarity GetParentRarity(const std::string& parentName) const;
};
