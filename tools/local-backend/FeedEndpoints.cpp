// The latest elements new to the whole game, with who invented them and when.
#include "Endpoints.h"

namespace Local {
namespace {

constexpr int LastInventionsShown = 20;

} // namespace

ApiReply GetLastInventedElements(ApiContext& context, const ApiRequest& request, const Params&) {
    const std::string viewer = request.Header("User-Id").value_or("");
    Json inventions = Json::array();
    for (const auto& invention : context.Store().LatestInventions(LastInventionsShown))
        if (const ElementInfo* element = context.Data().FindElement(invention.name))
            inventions.push_back({{"element", context.ElementView(*element, viewer)},
                                  {"invention_date", Iso(invention.discovered)},
                                  {"user_id", invention.userId}});
    return Ok({{"last_invented_elements", inventions}});
}

} // namespace Local
