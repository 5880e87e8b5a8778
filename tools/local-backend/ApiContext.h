#pragma once
// The backend's own game rules, shared by the endpoints of every area: players and their records,
// elements as answers show them, energy, experience, achievements and reward items. A player record is
// the JSON of the player answer; every record this class hands out has all of its members.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "Endpoint.h"
#include "GameData.h"
#include "Platform/Time/DateTime.h"
#include "PlayerStore.h"

namespace Local {

class ApiContext {
public:
    using Clock = std::function<Platform::DateTime()>;

    // `baseUrl` is the server's own address ending with "/", for the picture addresses it hands out.
    ApiContext(const GameData& data, PlayerStore& store, Clock now, std::string baseUrl);

    const GameData& Data() const { return _data; }
    PlayerStore& Store() { return _store; }
    // The server's time in whole microseconds, with offset zero.
    Platform::DateTime Now() const;
    // A reward id no other reward of this run has.
    std::string NewRewardId(const std::string& prefix);

    // The stored player, brought up to date (energy refills, the week); 404 "user_not_found" when none.
    Json RequirePlayer(const std::string& id);
    bool HasPlayer(const std::string& id);
    Json CreatePlayer(const std::string& id);
    void SavePlayer(const Json& player);
    // Fills the members a stored record lacks with their empty values.
    static void Complete(Json& player);

    enum class Source { Start, Merge, Reward };
    // Adds the element to the player; true when nobody had discovered it before.
    bool GiveElement(Json& player, const ElementInfo& element, Source source);
    // The achievement definitions the player has newly reached; their rewards wait to be collected.
    Json UnlockAchievements(Json& player);
    void SpendEnergy(Json& player, int cost);
    bool HasInfiniteEnergy(const Json& player) const;
    // Applies one reward item; elements it gives are appended to `newElements`.
    void ApplySku(Json& player, const Json& sku, Json& newElements);

    // An element as answers show it to `viewerId` (empty: to nobody in particular).
    Json ElementView(const ElementInfo& element, const std::string& viewerId);
    std::string ImagePath(const std::string& name) const;
    // `text` with every "{base}" replaced by the server's address, in every text of it.
    Json WithBaseUrl(Json text) const;

private:
    void Refresh(Json& player);
    void AddExperience(Json& player, int amount);
    Json WeekStats(const Json& player) const;

    const GameData& _data;
    PlayerStore& _store;
    Clock _now;
    std::string _baseUrl;
    std::atomic<std::int64_t> _issued{0};
};

// Text of a member of a stored record, empty when it is not text.
std::string TextOf(const Json& object, std::string_view name);
int IntOf(const Json& object, std::string_view name);
bool BoolOf(const Json& object, std::string_view name);
// "a,b" for the parents of one recipe.
std::string JoinNames(const std::vector<std::string>& names);
std::string Iso(std::int64_t ticks);

} // namespace Local
