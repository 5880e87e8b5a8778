#include "GameData.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/Log/Log.h"

namespace Local {
namespace {

struct ElementEntry {
    std::optional<std::string> name;
    std::optional<std::string> rarity;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::string> description;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("rarity", self.rarity);
        field("categories", self.categories);
        field("description", self.description);
    }
};

struct RecipeEntry {
    std::optional<std::vector<std::string>> parents;
    std::optional<std::string> result;
    std::optional<std::string> rarity;
    std::optional<std::vector<std::string>> categories;
    std::optional<std::string> description;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("parents", self.parents);
        field("result", self.result);
        field("rarity", self.rarity);
        field("categories", self.categories);
        field("description", self.description);
    }
};

struct RecipeBook {
    int image_version = 1;
    std::optional<std::vector<ElementEntry>> basic_elements;
    std::optional<std::vector<RecipeEntry>> recipes;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("image_version", self.image_version);
        field("basic_elements", self.basic_elements);
        field("recipes", self.recipes);
    }
};

template <class T> T ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    auto read = Platform::Json::Read<T>(text.str());
    if (!read) throw std::runtime_error("malformed " + path.string() + ": " + read.Error());
    return std::move(read).Get();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

GameData GameData::Load(const std::filesystem::path& folder) {
    GameData data;
    const auto book = ReadFile<RecipeBook>(folder / "recipes.json");
    data._imageVersion = book.image_version;
    const auto add = [&](const std::string& name, const std::optional<std::string>& rarity,
                         const std::optional<std::vector<std::string>>& categories,
                         const std::optional<std::string>& description, bool basic) -> ElementInfo& {
        if (const auto found = data._byName.find(name); found != data._byName.end())
            return data._elements[found->second];
        data._byName.emplace(name, data._elements.size());
        data._elements.push_back(ElementInfo{name,
                                             Lower(rarity.value_or("common")),
                                             categories.value_or(std::vector<std::string>{}),
                                             description.value_or(""),
                                             basic,
                                             {}});
        return data._elements.back();
    };
    for (const auto& entry : book.basic_elements.value_or(std::vector<ElementEntry>{})) {
        if (!entry.name || entry.name->empty())
            throw std::runtime_error("recipes.json: a basic element has no name");
        add(*entry.name, entry.rarity, entry.categories, entry.description, true);
    }
    for (const auto& recipe : book.recipes.value_or(std::vector<RecipeEntry>{})) {
        const auto parents = recipe.parents.value_or(std::vector<std::string>{});
        if (!recipe.result || recipe.result->empty() || parents.size() < 2 || parents.size() > 4)
            throw std::runtime_error("recipes.json: every recipe needs a result and two to four parents");
        ElementInfo& result =
            add(*recipe.result, recipe.rarity, recipe.categories, recipe.description, false);
        if (result.basic)
            throw std::runtime_error("recipes.json: a recipe makes the basic element " + result.name);
        const std::size_t index = data._byName.at(result.name);
        if (!data._byRecipe.emplace(RecipeKey(parents), index).second) {
            Platform::Log::Warning("recipes.json: a second recipe for the same parents is ignored ({})",
                                   result.name);
            continue;
        }
        data._elements[index].recipes.push_back(parents);
    }
    for (const auto& element : data._elements)
        for (const auto& recipe : element.recipes)
            for (const auto& parent : recipe)
                if (!data.FindElement(parent))
                    throw std::runtime_error("recipes.json: unknown parent " + parent + " of " +
                                             element.name);
    data._commonConfig = ReadFile<CommonConfigDto>(folder / "common_config.json");
    data._rules = ReadFile<ServerRules>(folder / "common_config.json");
    data._catalog = ReadFile<CatalogResponseDto>(folder / "catalog.json");
    data._newPlayer = ReadFile<UserDto>(folder / "new_player.json");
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

std::string GameData::RecipeKey(std::vector<std::string> parents) {
    std::sort(parents.begin(), parents.end());
    std::string key;
    for (const auto& p : parents)
        key += p + '\x1f';
    return key;
}

} // namespace Local
