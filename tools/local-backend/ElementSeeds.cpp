/*
 * Serves generated pictures and fills a player with elements in bulk. The three giving functions
 * share one path: StartGiving signs the player in and picks a starting time, then each element
 * gets a time one microsecond after the one before. New elements go through AddSeed, which enters
 * them in the game data before the store, because the endpoints leave out owned names that the
 * game data cannot find. GiveElements hands out existing elements and leaves the game data as it
 * is.
 */
#include "ElementSeeds.h"

#include <cstdio>
#include <functional>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string_view>

#include "Api.h"
#include "ApiRequest.h"
#include "GameData.h"
#include "Pictures.h"
#include "Platform/Time/DateTime.h"
#include "PlayerStore.h"

namespace Local {

namespace {

// Picked by the running number modulo 7, so three of every seven seeds in a row are common; number
// 10 gives index 3, "rare".
constexpr const char* SeedRarities[] = {"common", "common", "common", "rare", "epic", "legendary", "divine"};

} // namespace

void RegisterPictureRoutes(httplib::Server& server) {
    // Matched on the raw target, so that a name holding an encoded "/" ("fire%2Fice") is one name;
    // a raw "/" names no picture. A category's picture sits under "categories/".
    server.Get(R"(/images/(.+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
        constexpr std::string_view Prefix = "/images/", Categories = "categories/", Suffix = ".png";
        std::string_view target = request.target;
        target = target.substr(0, target.find('?'));
        // The server matches its pattern on the decoded path, so the raw target can still differ,
        // for example with an encoded dot before "png". The check also keeps the subtraction below
        // from wrapping: prefix and suffix cannot overlap, so the target has at least 12
        // characters.
        if (!target.starts_with(Prefix) || !target.ends_with(Suffix)) {
            response.status = 404;
            return;
        }
        auto encoded = target.substr(Prefix.size(), target.size() - Prefix.size() - Suffix.size());
        // Tested before decoding: "categories/fire" is the category "fire", while
        // "categories%2Ffire" is an element whose name contains a slash.
        const bool category = encoded.starts_with(Categories);
        if (category) encoded.remove_prefix(Categories.size());
        if (encoded.empty() || encoded.find('/') != std::string_view::npos) {
            response.status = 404;
            return;
        }
        // The false keeps "+" as a plus sign, as ApiRequest does for names in a path.
        const std::string name = httplib::detail::decode_url(std::string(encoded), false);
        const auto png = category ? CategoryPicture(name) : ElementPicture(name);
        response.set_content(std::string(png.begin(), png.end()), "image/png");
    });
}

void GameData::AddGeneratedElement(ElementInfo element) {
    // The index is the size before the append, which is the place the element is about to take, so
    // this must come before push_back. It also reads the name before the element is moved from. A
    // name that is already there keeps its old index.
    _byName.emplace(element.name, _elements.size());
    _elements.push_back(std::move(element));
}

namespace {

// Makes the player through the ordinary sign-in path, so it starts like any other, and gives the
// acquisition time after which new elements follow, in whole microseconds (the precision of the
// changed-elements read).
std::int64_t StartGiving(PlayerStore& store, Api& api, const std::string& credential,
                         const std::string& playerId) {
    // The id goes into the path unencoded, so it must not contain characters such as "/", "?" or
    // "%". The reply is not looked at.
    api.Handle(ApiRequest("POST", "/user/" + playerId, nlohmann::json::object().dump(),
                          {{"Authorization", "Basic " + credential},
                           {"User-Id", playerId},
                           {"App-Version", "seed"},
                           {"Platform", "seed"}}));
    // Earlier seeding may have pushed the player's last time ahead of the clock, so the later of
    // the two counts.
    std::int64_t acquired =
        std::max(store.LastAcquired(playerId), Platform::DateTime::UtcNow().UtcTicks().count());
    // A tick is a tenth of a microsecond. 1234567 becomes 1234560, and since callers add 10 before
    // the first use, the first element gets 1234570, still after the last one owned.
    return acquired - acquired % 10;
}

} // namespace

namespace {

std::vector<std::string> CategoryNames(const GameData& data) {
    std::vector<std::string> categories;
    // Entries that are not objects or have no text under "category" are skipped. A missing member
    // reads as null here, so the indexing below only meets members that exist.
    if (const auto found = data.CommonConfig().find("categories");
        found != data.CommonConfig().end() && found->is_array())
        for (const auto& category : *found)
            if (category.is_object() && category.value("category", nlohmann::ordered_json()).is_string())
                categories.push_back(category["category"].get<std::string>());
    return categories;
}

// Adds the element to the game data and gives it to the player one microsecond after `acquired`.
void AddSeed(GameData& data, PlayerStore& store, const std::string& playerId, const std::string& name, int i,
             const std::vector<std::string>& categories, std::int64_t& acquired) {
    ElementInfo element;
    element.name = name;
    element.rarity = SeedRarities[static_cast<std::size_t>(i) % std::size(SeedRarities)];
    if (!categories.empty())
        element.categories.push_back(categories[static_cast<std::size_t>(i) % categories.size()]);
    // Passed as a copy, because the name is needed again for the store.
    data.AddGeneratedElement(element);
    acquired += 10; // one microsecond apart, the precision of the changed-elements read
    store.AddElement(playerId, element.name, acquired);
}

} // namespace

std::vector<std::string> SeedElements(GameData& data, PlayerStore& store, Api& api,
                                      const std::string& credential, const std::string& playerId,
                                      int ownedTotal) {
    std::int64_t acquired = StartGiving(store, api, credential, playerId);
    const auto categories = CategoryNames(data);
    std::vector<std::string> names;
    // The limit of 1 << 30 stands for "all of them", so the size of the list is the number owned.
    const auto owned = static_cast<int>(store.ElementsAfter(playerId, std::nullopt, 1 << 30).size());
    // Does nothing when the player already owns enough. With 3 owned and a total of 5, it runs for
    // 3 and 4.
    for (int i = owned; i < ownedTotal; ++i) {
        char name[32];
        // The number is the size of the game data, which grows with each AddSeed, so it rises by
        // one each round: with 42 elements the name is "seed 00042", then "seed 00043".
        std::snprintf(name, sizeof name, "seed %05d", static_cast<int>(data.Elements().size()));
        AddSeed(data, store, playerId, name, i, categories, acquired);
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> SeedNamedElements(GameData& data, PlayerStore& store, Api& api,
                                           const std::string& credential, const std::string& playerId,
                                           const std::vector<std::string>& names) {
    std::int64_t acquired = StartGiving(store, api, credential, playerId);
    const auto categories = CategoryNames(data);
    std::vector<std::string> given;
    for (const auto& name : names) {
        // AddSeed enters each name in the game data, so a name repeated in the list is skipped the
        // second time.
        if (name.empty() || data.FindElement(name)) continue;
        // Counts the elements made, not the names read, so skipped names leave no gap in the cycle
        // of rarities and categories.
        AddSeed(data, store, playerId, name, static_cast<int>(given.size()), categories, acquired);
        given.push_back(name);
    }
    return given;
}

std::vector<std::string> GiveElements(GameData& data, PlayerStore& store, Api& api,
                                      const std::string& credential, const std::string& playerId,
                                      const std::vector<std::string>& names) {
    std::int64_t acquired = StartGiving(store, api, credential, playerId);
    std::vector<std::string> given;
    for (const auto& name : names) {
        // The store is asked again for each name, so a repeated name is given once. Skipped names
        // use up no time step.
        if (!data.FindElement(name) || store.HasElement(playerId, name)) continue;
        acquired += 10;
        store.AddElement(playerId, name, acquired);
        given.push_back(name);
    }
    return given;
}

} // namespace Local
