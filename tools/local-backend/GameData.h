#pragma once
// The fixed data the local backend serves from assets/backend/: elements and recipes, the common
// configuration with the backend's own rules, the shop catalogue and the record a new player starts with.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/UserDto.h"

namespace Local {

struct ElementInfo {
    std::string name;
    std::string rarity; // lower case: "common", "rare", "epic", "legendary" or "divine"
    std::vector<std::string> categories;
    std::string description;
    bool basic = false; // every player starts with it; no recipe makes it
    std::vector<std::vector<std::string>> recipes;
};

// When a server achievement unlocks; these members live beside the served ones in common_config.json.
struct AchievementRule {
    std::optional<std::string> identifier;
    int unlock_at_elements = 0;
    int unlock_at_merges = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("identifier", self.identifier);
        field("unlock_at_elements", self.unlock_at_elements);
        field("unlock_at_merges", self.unlock_at_merges);
    }
};

struct ServerRules {
    int experience_per_new_element = 0;
    std::optional<std::vector<AchievementRule>> achievements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("experience_per_new_element", self.experience_per_new_element);
        field("achievements", self.achievements);
    }
};

class GameData {
public:
    // Throws std::runtime_error naming the file that is missing or malformed.
    static GameData Load(const std::filesystem::path& folder);

    const std::vector<ElementInfo>& Elements() const { return _elements; } // basics first, then file order
    const ElementInfo* FindElement(std::string_view name) const;
    // The result of putting these elements together, in any order; none when no recipe has them.
    const ElementInfo* Combine(std::vector<std::string> parents) const;

    const CommonConfigDto& CommonConfig() const { return _commonConfig; }
    const ServerRules& Rules() const { return _rules; }
    const CatalogResponseDto& Catalog() const { return _catalog; }
    const UserDto& NewPlayer() const { return _newPlayer; }
    int ImageVersion() const { return _imageVersion; }
    // Generated elements for tests (ElementSeeds.cpp); not while requests are being served.
    void AddGeneratedElement(ElementInfo element);

private:
    static std::string RecipeKey(std::vector<std::string> parents);

    std::vector<ElementInfo> _elements;
    std::map<std::string, std::size_t, std::less<>> _byName;
    std::map<std::string, std::size_t> _byRecipe;
    CommonConfigDto _commonConfig;
    ServerRules _rules;
    CatalogResponseDto _catalog;
    UserDto _newPlayer;
    int _imageVersion = 1;
};

} // namespace Local
