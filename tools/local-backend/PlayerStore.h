#pragma once
// The local backend's SQLite file: player records (kept as the JSON of their answer), the elements each
// player owns with the time they got them, who discovered each element first, and element ratings.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"

namespace Local {

struct OwnedElement {
    std::string name;
    std::int64_t acquired = 0; // ticks since 0001-01-01 UTC
};

struct Rating {
    bool like = false;
    std::string review;
};

struct Discovery {
    std::string name;
    std::string userId; // empty for the elements every player starts with
    std::int64_t discovered = 0;
};

class PlayerStore {
public:
    explicit PlayerStore(const std::string& path); // ":memory:" keeps nothing after the run
    Database& Db() { return _db; }

    // Throws DatabaseError when the stored record cannot be read, so that it is never overwritten.
    std::optional<nlohmann::ordered_json> LoadPlayer(const std::string& id);
    void SavePlayer(const std::string& id, const nlohmann::ordered_json& player);

    bool HasElement(const std::string& playerId, const std::string& name);
    std::optional<std::int64_t> Acquired(const std::string& playerId, const std::string& name);
    void AddElement(const std::string& playerId, const std::string& name, std::int64_t acquired);
    std::int64_t LastAcquired(const std::string& playerId);
    // By name in byte order, after `after` when given.
    std::vector<OwnedElement> ElementsAfter(const std::string& playerId,
                                            const std::optional<std::string>& after, int limit);
    // Got later than `since`, oldest first.
    std::vector<OwnedElement> ElementsSince(const std::string& playerId, std::int64_t since, int limit);
    int CountOwners(const std::string& name);

    std::optional<Discovery> FindDiscovery(const std::string& name);
    void AddDiscovery(const Discovery& discovery); // keeps an earlier one
    std::vector<Discovery> Discoveries();
    // The latest discoveries made by players, oldest of them first.
    std::vector<Discovery> LatestInventions(int limit);

    void SaveRating(const std::string& playerId, const std::string& name, bool like,
                    const std::string& review);
    std::optional<Rating> FindRating(const std::string& playerId, const std::string& name);

    // The reward a store purchase with this transaction id granted; none for a new transaction.
    std::optional<nlohmann::ordered_json> FindStorePurchase(const std::string& transactionId);
    void AddStorePurchase(const std::string& playerId, const std::string& transactionId,
                          const nlohmann::ordered_json& reward);

private:
    Database _db;
};

} // namespace Local
