#pragma once
// Every endpoint of the local backend, by area (one source file per area), and the one table that
// routes to them (Routes.cpp). An endpoint runs inside one transaction, one request at a time, after
// the checks its route's guard asks for; it answers with Ok(...) or throws ApiError.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ApiContext.h"
#include "ApiRequest.h"

namespace Local {

// The captures of a route's "{name}" segments.
using Params = std::map<std::string, std::string, std::less<>>;
using Endpoint = ApiReply (*)(ApiContext&, const ApiRequest&, const Params&);

enum class Guard {
    Client,      // the credential and the client's headers; a path's {id} is the caller's own player
    OtherPlayer, // as Client, but the path's {id} may be any player
    Open,        // nothing: answered to anyone
};

struct Route {
    std::string_view method;
    std::string_view pattern; // path segments; "{name}" captures one
    Endpoint endpoint;
    Guard guard = Guard::Client;
};

const std::vector<Route>& Routes();

// UserEndpoints.cpp
ApiReply GetUser(ApiContext&, const ApiRequest&, const Params&);
ApiReply GetUserData(ApiContext&, const ApiRequest&, const Params&);
ApiReply ModifyUser(ApiContext&, const ApiRequest&, const Params&);
// ShopEndpoints.cpp
ApiReply GetCatalog(ApiContext&, const ApiRequest&, const Params&);
ApiReply Purchase(ApiContext&, const ApiRequest&, const Params&);
// RewardEndpoints.cpp
ApiReply Collect(ApiContext&, const ApiRequest&, const Params&);
ApiReply AddSignedReward(ApiContext&, const ApiRequest&, const Params&);
// ConfigEndpoints.cpp
ApiReply GetCommonConfig(ApiContext&, const ApiRequest&, const Params&);
ApiReply Health(ApiContext&, const ApiRequest&, const Params&);
// HintEndpoints.cpp
ApiReply UnlockHint(ApiContext&, const ApiRequest&, const Params&);
// ElementEndpoints.cpp
ApiReply GetUserElements(ApiContext&, const ApiRequest&, const Params&);
ApiReply GetUserElementsName(ApiContext&, const ApiRequest&, const Params&);
ApiReply GetElementsByIds(ApiContext&, const ApiRequest&, const Params&);
ApiReply GetDetailedElement(ApiContext&, const ApiRequest&, const Params&);
ApiReply GetElementDifference(ApiContext&, const ApiRequest&, const Params&);
ApiReply RateElement(ApiContext&, const ApiRequest&, const Params&);
// MergeEndpoints.cpp
ApiReply Merge(ApiContext&, const ApiRequest&, const Params&);
// FeedEndpoints.cpp
ApiReply GetLastInventedElements(ApiContext&, const ApiRequest&, const Params&);

} // namespace Local
