// The common configuration with the game's element totals, and the connectivity probe.
#include "Endpoints.h"

namespace Local {

ApiReply GetCommonConfig(ApiContext& context, const ApiRequest&, const Params&) {
    Json config = context.WithBaseUrl(context.Data().CommonConfig());
    Json totals = {{"elements_total", 0},
                   {"rare_total", 0},
                   {"epic_total", 0},
                   {"legendary_total", 0},
                   {"divine_total", 0}};
    for (const auto& discovery : context.Store().Discoveries()) {
        const ElementInfo* element = context.Data().FindElement(discovery.name);
        if (!element) continue;
        totals["elements_total"] = IntOf(totals, "elements_total") + 1;
        if (const std::string name = element->rarity + "_total"; totals.contains(name))
            totals[name] = IntOf(totals, name) + 1;
    }
    config["global_stats"] = totals;
    return Ok(config);
}

// Answers 204 to anyone, so the connectivity monitor can tell a working line without the credential.
ApiReply Health(ApiContext&, const ApiRequest&, const Params&) {
    return {204, ""};
}

} // namespace Local
