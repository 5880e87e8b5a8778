#pragma once
// The fixed data the local backend serves from assets/backend/: elements and recipes, the common
// configuration with the backend's own rules, the shop catalogue and the record a new player starts with.
// Element names are lower case, as the game's search expects; the files are read in that case.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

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
    std::string identifier;
    int unlockAtElements = 0;
    int unlockAtMerges = 0;
};

struct ServerRules {
    int experiencePerNewElement = 0;
    std::vector<AchievementRule> achievements;
};

class GameData {
public:
    // Throws std::runtime_error naming the file that is missing or malformed.
    static GameData Load(const std::filesystem::path& folder);

    const std::vector<ElementInfo>& Elements() const { return _elements; } // basics first, then file order
    const ElementInfo* FindElement(std::string_view name) const;
    // The result of putting these elements together, in any order; none when no recipe has them.
    const ElementInfo* Combine(std::vector<std::string> parents) const;

    // The common configuration as served, without the rules below; "{base}" stands for the server's
    // address.
    const nlohmann::ordered_json& CommonConfig() const { return _commonConfig; }
    const ServerRules& Rules() const { return _rules; }
    const nlohmann::ordered_json& Catalog() const { return _catalog; }
    const nlohmann::ordered_json& NewPlayer() const { return _newPlayer; }
    int ImageVersion() const { return _imageVersion; }
    // Generated elements for tests (ElementSeeds.cpp); not while requests are being served.
    void AddGeneratedElement(ElementInfo element);

private:
    static std::string RecipeKey(std::vector<std::string> parents);
    ElementInfo& Add(const nlohmann::ordered_json& entry, const std::string& name, bool basic);

    std::vector<ElementInfo> _elements;
    std::map<std::string, std::size_t, std::less<>> _byName;
    std::map<std::string, std::size_t> _byRecipe;
    nlohmann::ordered_json _commonConfig;
    ServerRules _rules;
    nlohmann::ordered_json _catalog;
    nlohmann::ordered_json _newPlayer;
    int _imageVersion = 1;
};

} // namespace Local
