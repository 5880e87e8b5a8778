/*
 * Loads the backend's fixed data from four JSON files and looks elements up by name or by parents.
 * Load adds elements through Add, attaches their recipes and throws at the first entry that breaks
 * a rule, so a caller gets either a complete object or an exception. The name map and the recipe
 * map both hold indexes into one element list, so elements must not be reordered or removed once
 * added. The pointers that lookups return lead into that list and hold only while it does not
 * grow.
 */
#include "GameData.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/Log/Log.h"

namespace Local {
namespace {

using Json = nlohmann::ordered_json; // members stay in the order they are written

// With exceptions turned off, parse gives a discarded value for bad JSON; testing it together with
// the type lets both failures throw one message that names the path.
Json ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error("malformed " + path.string() + ": not a JSON object");
    return json;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of non-ASCII text can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A member that must be text (or absent or null, giving `fallback`).
std::string TextOf(const Json& object, const char* name, const char* file, std::string fallback = "") {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return fallback;
    if (!found->is_string()) throw std::runtime_error(std::string(file) + ": " + name + " is not a text");
    return found->get<std::string>();
}

std::vector<std::string> TextsOf(const Json& object, const char* name, const char* file) {
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return {};
    std::vector<std::string> texts;
    // Only texts are collected, so a mixed list comes out shorter than its source: ["a", 3] gives
    // one text for two items and is refused below.
    if (found->is_array())
        for (const auto& item : *found)
            if (item.is_string()) texts.push_back(item.get<std::string>());
    if (!found->is_array() || texts.size() != found->size())
        throw std::runtime_error(std::string(file) + ": " + name + " is not a list of texts");
    return texts;
}

// The result refers into `object`, which must outlive it; the static list gives an absent or null
// member something lasting to refer to.
const Json& ListOf(const Json& object, const char* name, const char* file) {
    static const Json empty = Json::array();
    const auto found = object.find(name);
    if (found == object.end() || found->is_null()) return empty;
    if (!found->is_array()) throw std::runtime_error(std::string(file) + ": " + name + " is not a list");
    return *found;
}

// Unlike the readers above, this one does not throw on a wrong type: an absent member, a text or
// 2.5 gives 0.
int IntOf(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_number_integer() ? found->get<int>() : 0;
}

// Splits the served configuration from the rules that only the backend reads.
ServerRules TakeRules(Json& config) {
    // Each value is read before it is erased from `config`; the other way round, the rules would
    // hold only zeros.
    ServerRules rules;
    rules.experiencePerNewElement = IntOf(config, "experience_per_new_element");
    config.erase("experience_per_new_element");
    if (auto found = config.find("achievements"); found != config.end() && found->is_array()) {
        for (auto& achievement : *found) {
            if (!achievement.is_object()) continue;
            // {"identifier": "a", "unlock_at_elements": 50} becomes the rule {"a", 50, 0}, and the
            // served entry keeps just its identifier.
            rules.achievements.push_back({TextOf(achievement, "identifier", "common_config.json"),
                                          IntOf(achievement, "unlock_at_elements"),
                                          IntOf(achievement, "unlock_at_merges")});
            achievement.erase("unlock_at_elements");
            achievement.erase("unlock_at_merges");
        }
    }
    return rules;
}

} // namespace

// A known name returns its existing entry without reading `entry`, so the first mention settles
// rarity, categories and description. The reference holds only until the next Add, which may move
// the elements.
ElementInfo& GameData::Add(const Json& entry, const std::string& name, bool basic) {
    if (const auto found = _byName.find(name); found != _byName.end()) return _elements[found->second];
    _byName.emplace(name, _elements.size());
    _elements.push_back(ElementInfo{name,
                                    Lower(TextOf(entry, "rarity", "recipes.json", "common")),
                                    TextsOf(entry, "categories", "recipes.json"),
                                    TextOf(entry, "description", "recipes.json"),
                                    basic,
                                    {}});
    return _elements.back();
}

GameData GameData::Load(const std::filesystem::path& folder) {
    GameData data;
    const Json book = ReadFile(folder / "recipes.json");
    // Absent means version 1, while a member that is present but no integer gives 0 through IntOf.
    data._imageVersion = book.contains("image_version") ? IntOf(book, "image_version") : 1;
    for (const auto& entry : ListOf(book, "basic_elements", "recipes.json")) {
        const std::string name = entry.is_object() ? Lower(TextOf(entry, "name", "recipes.json")) : "";
        if (name.empty()) throw std::runtime_error("recipes.json: a basic element has no name");
        data.Add(entry, name, true);
    }
    for (const auto& recipe : ListOf(book, "recipes", "recipes.json")) {
        if (!recipe.is_object()) throw std::runtime_error("recipes.json: a recipe is not an object");
        auto parents = TextsOf(recipe, "parents", "recipes.json");
        for (auto& parent : parents)
            parent = Lower(parent);
        const std::string name = Lower(TextOf(recipe, "result", "recipes.json"));
        if (name.empty() || parents.size() < 2 || parents.size() > 4)
            throw std::runtime_error("recipes.json: every recipe needs a result and two to four parents");
        // An element with several recipes gets the same entry each time. Basics were added first,
        // so a recipe that makes one meets its `basic` flag here.
        ElementInfo& result = data.Add(recipe, name, false);
        if (result.basic)
            throw std::runtime_error("recipes.json: a recipe makes the basic element " + result.name);
        const std::size_t index = data._byName.at(result.name);
        // One set of parents can have one result only: emplace keeps the first and reports the
        // second, which is not listed among the element's recipes either.
        if (!data._byRecipe.emplace(RecipeKey(parents), index).second) {
            Platform::Log::Warning("recipes.json: a second recipe for the same parents is ignored ({})",
                                   result.name);
            continue;
        }
        data._elements[index].recipes.push_back(parents);
    }
    // Checked only after all recipes are in, because a recipe may use a parent that is made
    // further down the file.
    for (const auto& element : data._elements)
        for (const auto& recipe : element.recipes)
            for (const auto& parent : recipe)
                if (!data.FindElement(parent))
                    throw std::runtime_error("recipes.json: unknown parent " + parent + " of " +
                                             element.name);
    data._commonConfig = ReadFile(folder / "common_config.json");
    data._rules = TakeRules(data._commonConfig);
    data._catalog = ReadFile(folder / "catalog.json");
    // Called only for its check: a "products" member that is not a list throws at load time; an
    // absent one passes.
    ListOf(data._catalog, "products", "catalog.json");
    data._newPlayer = ReadFile(folder / "new_player.json");
    return data;
}

const ElementInfo* GameData::FindElement(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_elements[found->second];
}

const ElementInfo* GameData::Combine(std::vector<std::string> parents) const {
    const auto found = _byRecipe.find(RecipeKey(std::move(parents)));
    return found == _byRecipe.end() ? nullptr : &_elements[found->second];
}

// Sorting makes the order of parents irrelevant, and the separator keeps names apart: without it
// "ab" + "c" and "a" + "bc" would share a key. Repeated parents stay, so two of "water" differ
// from three. Load and Combine must both build keys here.
std::string GameData::RecipeKey(std::vector<std::string> parents) {
    std::sort(parents.begin(), parents.end());
    std::string key;
    for (const auto& p : parents)
        key += p + '\x1f';
    return key;
}

} // namespace Local
