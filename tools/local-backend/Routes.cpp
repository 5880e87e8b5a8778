/*
 * Lists the requests the backend answers, each as an HTTP method, a path pattern with placeholders
 * in braces, and the handler to call. Some entries also name a guard; the rest take the default of
 * Route. A new handler becomes reachable through this table by getting an entry here.
 */
#include "Endpoints.h"

namespace Local {

const std::vector<Route>& Routes() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and callers may hold on to it.
    static const std::vector<Route> routes = {
        // players
        {"POST", "user/{id}", &GetUser},
        {"POST", "user/{id}/data", &GetUserData, Guard::OtherPlayer},
        {"POST", "user/{id}/modify", &ModifyUser},
        // shop
        {"POST", "user/{id}/catalog", &GetCatalog},
        {"POST", "purchase", &Purchase},
        // rewards
        {"POST", "collect", &Collect},
        {"POST", "add_signed_reward", &AddSignedReward},
        // configuration and the connectivity probe
        {"GET", "common_config", &GetCommonConfig},
        {"GET", "health", &Health, Guard::Open},
        // hints
        {"POST", "unlock_hint", &UnlockHint},
        // elements
        {"GET", "user/{id}/elements", &GetUserElements},
        {"GET", "user/{id}/elements/names", &GetUserElementsName},
        {"GET", "user/{id}/elementsByIds", &GetElementsByIds},
        {"GET", "user/{id}/detailed_element/{name}", &GetDetailedElement},
        {"GET", "user/{id}/elements_diff", &GetElementDifference},
        {"POST", "rate_element", &RateElement},
        // combining
        {"POST", "merge", &Merge},
        // new inventions
        {"GET", "last_invented_elements", &GetLastInventedElements},
    };
    return routes;
}

} // namespace Local
