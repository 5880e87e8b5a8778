#pragma once
// A stand-in for the game backend: an HTTP server on 127.0.0.1 that speaks the backend contract, with
// players kept in SQLite. Tests start it in-process on an ephemeral port; main.cpp runs it on its own.
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Storage/SourceAssets.h"
#include "Platform/Time/DateTime.h"

namespace httplib {
class Server;
}

namespace Local {

class Api;
class GameData;
class PlayerStore;

class LocalBackend {
public:
    struct Options {
        int port = 0;                      // 0 picks a free port
        std::string dataFile = ":memory:"; // the SQLite file of players
        std::string credential;            // requests must carry "Authorization: Basic " + this
        std::string assetsDir = (Platform::SourceAssetsDir() / "backend").string();
        std::function<Platform::DateTime()> now; // the server's clock; the real UTC time when empty
    };

    explicit LocalBackend(Options options);
    ~LocalBackend(); // stops the server
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Loads the data, opens the store, binds and starts serving on a background thread; returns the
    // bound port. Throws std::runtime_error when any of that fails.
    int Start();
    void Stop();
    int Port() const { return _port; }
    std::string BaseUrl() const; // "http://127.0.0.1:<port>/"

    // Control surface for tests: change a stored player record (the JSON of the player answer, with all
    // of its members); false when there is no such player.
    bool ModifyPlayer(const std::string& id, const std::function<void(nlohmann::ordered_json&)>& change);
    // Records that `playerId` (who need not be a stored player) invented `elementName`, an element of
    // the game data, at the server's time of now; the feed of latest inventions then lists it. False
    // when the element is unknown or was discovered before.
    bool RecordInvention(const std::string& playerId, const std::string& elementName);
    // The player's stored rating of the element (the last one sent); none when there is none.
    struct Rating {
        bool like = false;
        std::string review;
    };
    std::optional<Rating> FindRating(const std::string& playerId, const std::string& elementName);
    // The reward that the store purchase with this transaction id granted; none when there was none.
    std::optional<nlohmann::ordered_json> FindStorePurchase(const std::string& transactionId);
    // Gives the player (made when missing) generated elements until it owns `ownedTotal`; returns the
    // names given.
    std::vector<std::string> SeedElements(const std::string& playerId, int ownedTotal);
    // Makes elements of the given lower-case names, new to the game data, and gives them to the player
    // (made when missing) as SeedElements does; returns the names given.
    std::vector<std::string> SeedNamedElements(const std::string& playerId,
                                               const std::vector<std::string>& names);
    // Gives the player (made when missing) the named elements of the game data it does not own yet;
    // returns the names given.
    std::vector<std::string> GiveElements(const std::string& playerId, const std::vector<std::string>& names);
    // The paths of the API requests served so far, in order, without their queries.
    std::vector<std::string> ServedPaths() const;
    std::vector<std::string> ServedTargets() const; // with their queries

private:
    Options _options;
    std::unique_ptr<GameData> _data;
    std::unique_ptr<PlayerStore> _store;
    std::unique_ptr<Api> _api;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _servedMutex;
    std::vector<std::pair<std::string, std::string>> _served;
};

} // namespace Local
