/*
 * Keeps the backend's state in SQLite, with one prepared statement for each read or write. The
 * constructor creates the tables that the other methods rely on. A player's record is one JSON
 * text replaced as a whole, while owned elements, discoveries, ratings and purchases have rows of
 * their own, so they can be paged, counted and kept unique by primary key. No foreign keys tie the
 * tables together, so a caller that changes several of them has to keep them in step. Single-row
 * lookups return an empty optional when there is no row.
 */
#include "PlayerStore.h"

#include <algorithm>

namespace Local {

// Runs at each opening. Existing tables and their rows are kept, which also means that a column
// added to this text does not reach a file that already has the table.
PlayerStore::PlayerStore(const std::string& path) : _db(path) {
    _db.Execute("PRAGMA journal_mode=WAL");
    _db.Execute(R"(
        CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS player_elements(
            player_id TEXT NOT NULL, elem_name TEXT NOT NULL, acquired INTEGER NOT NULL,
            PRIMARY KEY(player_id, elem_name));
        CREATE INDEX IF NOT EXISTS player_elements_by_time ON player_elements(player_id, acquired);
        CREATE TABLE IF NOT EXISTS discoveries(
            elem_name TEXT PRIMARY KEY, user_id TEXT NOT NULL, discovered INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS ratings(
            player_id TEXT NOT NULL, elem_name TEXT NOT NULL, liked INTEGER NOT NULL, review TEXT NOT NULL,
            PRIMARY KEY(player_id, elem_name));
        CREATE TABLE IF NOT EXISTS store_purchases(
            transaction_id TEXT PRIMARY KEY, player_id TEXT NOT NULL, reward TEXT NOT NULL);
    )");
}

std::optional<nlohmann::ordered_json> PlayerStore::LoadPlayer(const std::string& id) {
    auto st = _db.Prepare("SELECT record FROM players WHERE id = ?");
    st.Bind(1, id);
    if (!st.Step()) return std::nullopt;
    // With exceptions turned off, broken JSON comes back as a discarded value. It is then reported
    // as an error and so stays distinct from the empty optional for an unknown player.
    auto record = nlohmann::ordered_json::parse(st.Text(0), nullptr, false);
    if (record.is_discarded() || !record.is_object())
        throw DatabaseError("the stored record of player " + id + " is unreadable");
    return record;
}

// Replaces the whole record without merging, so the last save wins. Callers should load, change
// and save the full object.
void PlayerStore::SavePlayer(const std::string& id, const nlohmann::ordered_json& player) {
    auto st = _db.Prepare("INSERT INTO players(id, record) VALUES(?, ?) "
                          "ON CONFLICT(id) DO UPDATE SET record = excluded.record");
    st.Bind(1, id).Bind(2, player.dump()).Run();
}

bool PlayerStore::HasElement(const std::string& playerId, const std::string& name) {
    return Acquired(playerId, name).has_value();
}

// An empty optional means not owned, so a stored time of 0 still counts as owned for HasElement.
std::optional<std::int64_t> PlayerStore::Acquired(const std::string& playerId, const std::string& name) {
    auto st = _db.Prepare("SELECT acquired FROM player_elements WHERE player_id = ? AND elem_name = ?");
    st.Bind(1, playerId).Bind(2, name);
    if (!st.Step()) return std::nullopt;
    return st.Int(0);
}

// Adding an element again changes nothing, so the time it was first acquired stays.
void PlayerStore::AddElement(const std::string& playerId, const std::string& name, std::int64_t acquired) {
    auto st =
        _db.Prepare("INSERT OR IGNORE INTO player_elements(player_id, elem_name, acquired) VALUES(?, ?, ?)");
    st.Bind(1, playerId).Bind(2, name).Bind(3, acquired).Run();
}

std::int64_t PlayerStore::LastAcquired(const std::string& playerId) {
    auto st = _db.Prepare("SELECT MAX(acquired) FROM player_elements WHERE player_id = ?");
    st.Bind(1, playerId);
    // MAX over no rows still returns one row, holding NULL, so the null check is what gives 0 for
    // a player without elements.
    return st.Step() && !st.IsNull(0) ? st.Int(0) : 0;
}

// Pages by key and not by offset: pass the last name of one page to get the next. Names are unique
// for a player, so elements added between two calls neither shift nor repeat rows. SQLite takes a
// negative limit as no limit.
std::vector<OwnedElement> PlayerStore::ElementsAfter(const std::string& playerId,
                                                     const std::optional<std::string>& after, int limit) {
    auto st =
        _db.Prepare("SELECT elem_name, acquired FROM player_elements WHERE player_id = ? AND elem_name > ? "
                    "ORDER BY elem_name LIMIT ?");
    st.Bind(1, playerId).Bind(2, after.value_or("")).Bind(3, std::int64_t{limit});
    std::vector<OwnedElement> page;
    while (st.Step())
        page.push_back({st.Text(0), st.Int(1)});
    return page;
}

// The comparison is strict, so passing LastAcquired returns nothing until something newer is
// added. The name settles the order among equal times.
std::vector<OwnedElement> PlayerStore::ElementsSince(const std::string& playerId, std::int64_t since,
                                                     int limit) {
    auto st =
        _db.Prepare("SELECT elem_name, acquired FROM player_elements WHERE player_id = ? AND acquired > ? "
                    "ORDER BY acquired, elem_name LIMIT ?");
    st.Bind(1, playerId).Bind(2, since).Bind(3, std::int64_t{limit});
    std::vector<OwnedElement> page;
    while (st.Step())
        page.push_back({st.Text(0), st.Int(1)});
    return page;
}

// The primary key allows one row per player and element, so counting rows counts owners.
int PlayerStore::CountOwners(const std::string& name) {
    auto st = _db.Prepare("SELECT COUNT(*) FROM player_elements WHERE elem_name = ?");
    st.Bind(1, name);
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

std::optional<Discovery> PlayerStore::FindDiscovery(const std::string& name) {
    auto st = _db.Prepare("SELECT user_id, discovered FROM discoveries WHERE elem_name = ?");
    st.Bind(1, name);
    if (!st.Step()) return std::nullopt;
    return Discovery{name, st.Text(0), st.Int(1)};
}

// The first row for an element wins and nothing tells the caller that a later one was ignored;
// whoever needs to know must call FindDiscovery beforehand.
void PlayerStore::AddDiscovery(const Discovery& discovery) {
    auto st =
        _db.Prepare("INSERT OR IGNORE INTO discoveries(elem_name, user_id, discovered) VALUES(?, ?, ?)");
    st.Bind(1, discovery.name).Bind(2, discovery.userId).Bind(3, discovery.discovered).Run();
}

// The query sets no order, so callers must not rely on one.
std::vector<Discovery> PlayerStore::Discoveries() {
    auto st = _db.Prepare("SELECT elem_name, user_id, discovered FROM discoveries");
    std::vector<Discovery> all;
    while (st.Step())
        all.push_back({st.Text(0), st.Text(1), st.Int(2)});
    return all;
}

// Sorts newest first so that the limit keeps the newest rows, then reverses them. With times 1 to
// 5 and a limit of 2 the query gives 5, 4 and the caller gets 4, 5.
std::vector<Discovery> PlayerStore::LatestInventions(int limit) {
    auto st = _db.Prepare("SELECT elem_name, user_id, discovered FROM discoveries WHERE user_id <> '' "
                          "ORDER BY discovered DESC, elem_name LIMIT ?");
    st.Bind(1, std::int64_t{limit});
    std::vector<Discovery> latest;
    while (st.Step())
        latest.push_back({st.Text(0), st.Text(1), st.Int(2)});
    std::reverse(latest.begin(), latest.end());
    return latest;
}

// An empty optional means not rated, which differs from a stored dislike.
std::optional<Rating> PlayerStore::FindRating(const std::string& playerId, const std::string& name) {
    auto st = _db.Prepare("SELECT liked, review FROM ratings WHERE player_id = ? AND elem_name = ?");
    st.Bind(1, playerId).Bind(2, name);
    if (!st.Step()) return std::nullopt;
    return Rating{st.Int(0) != 0, st.Text(1)};
}

// A second rating replaces both the like and the text, so an earlier text is not kept.
void PlayerStore::SaveRating(const std::string& playerId, const std::string& name, bool like,
                             const std::string& review) {
    auto st = _db.Prepare("INSERT INTO ratings(player_id, elem_name, liked, review) VALUES(?, ?, ?, ?) "
                          "ON CONFLICT(player_id, elem_name) DO UPDATE SET liked = excluded.liked, "
                          "review = excluded.review");
    st.Bind(1, playerId).Bind(2, name).Bind(3, std::int64_t{like ? 1 : 0}).Bind(4, review).Run();
}

std::optional<nlohmann::ordered_json> PlayerStore::FindStorePurchase(const std::string& transactionId) {
    auto st = _db.Prepare("SELECT reward FROM store_purchases WHERE transaction_id = ?");
    st.Bind(1, transactionId);
    if (!st.Step()) return std::nullopt;
    auto reward = nlohmann::ordered_json::parse(st.Text(0), nullptr, false);
    // Unlike LoadPlayer, this accepts any valid JSON, not just an object.
    if (reward.is_discarded()) throw DatabaseError("the stored purchase " + transactionId + " is unreadable");
    return reward;
}

// A plain insert, unlike AddElement: the primary key refuses a second row for a transaction id, so
// look it up with FindStorePurchase before granting anything.
void PlayerStore::AddStorePurchase(const std::string& playerId, const std::string& transactionId,
                                   const nlohmann::ordered_json& reward) {
    auto st = _db.Prepare("INSERT INTO store_purchases(transaction_id, player_id, reward) VALUES(?, ?, ?)");
    st.Bind(1, transactionId).Bind(2, playerId).Bind(3, reward.dump()).Run();
}

} // namespace Local
