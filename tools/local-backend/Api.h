#pragma once
// The backend contract as the local backend answers it: checks what every request must carry, routes it
// through the table of Routes() (Endpoints.h) and serves it in one transaction. Requests are served one
// at a time.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ApiContext.h"
#include "ApiRequest.h"

namespace Local {

class Api {
public:
    // Requests must carry "Authorization: Basic " + `credential`, except on open routes.
    Api(const GameData& data, PlayerStore& store, ApiContext::Clock now, std::string baseUrl,
        std::string credential);

    ApiReply Handle(const ApiRequest& request);
    // Changes a stored player record in place; false when there is no such player.
    bool ModifyPlayer(const std::string& id, const std::function<void(nlohmann::ordered_json&)>& change);
    // Records that `playerId` invented `elementName` now; false when the element is unknown or was
    // discovered before.
    bool RecordInvention(const std::string& playerId, const std::string& elementName);
    std::optional<Rating> FindRating(const std::string& playerId, const std::string& elementName);
    std::optional<nlohmann::ordered_json> FindStorePurchase(const std::string& transactionId);

private:
    PlayerStore& _store;
    ApiContext _context;
    std::string _authorization;
    std::mutex _mutex;
};

} // namespace Local
