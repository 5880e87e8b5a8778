// The player's elements: pages by name, by names, details, the changed ones, and ratings.
#include "Endpoints.h"

namespace Local {
namespace {

using Platform::DateTime;
using Platform::Ticks;

// The route must have an "id" parameter, as the lookup is not checked. The reference points into
// `params` and lives as long as it does.
const std::string& PathPlayer(const Params& params) {
    return params.find("id")->second;
}

// One text for each recipe, such as "fire,water", in the order the element lists them; an element
// without recipes gives an empty list.
Json RecipeTexts(const ElementInfo& element) {
    Json texts = Json::array();
    for (const auto& recipe : element.recipes)
        texts.push_back(JoinNames(recipe));
    return texts;
}

// One record read both as an element and as an element with its details.
Json ElementRecord(ApiContext& context, const ElementInfo& element, const std::string& viewerId) {
    // Starts from the view that the list answers use and adds the detail members to it, so both
    // readings find their members in one object.
    Json record = context.ElementView(element, viewerId);
    record["description"] = element.description;
    record["parents"] = RecipeTexts(element);
    record["origin"] = element.basic ? "default" : "merged";
    // Both members are set to null first, so they are present in the answer even when no discovery
    // is found.
    record["discovered_by"] = nullptr;
    record["creation_date"] = nullptr;
    // The starting elements were never made by anyone, so they carry no discoverer and no date.
    if (const auto discovery = context.Store().FindDiscovery(element.name);
        discovery && !discovery->userId.empty()) {
        record["discovered_by"] = discovery->userId;
        record["creation_date"] = Iso(discovery->discovered);
    }
    return record;
}

// The page shared by the two list endpoints. An unknown player is answered with 404 before the
// limit is looked at. Without "last_elem_name" the store gets no starting name; otherwise the
// client passes the last name of one page to ask for the next.
Json ElementsAfter(ApiContext& context, const ApiRequest& request, const std::string& id) {
    context.RequirePlayer(id);
    const int limit = RequireLimit(request);
    Json names = Json::array();
    for (const auto& owned : context.Store().ElementsAfter(id, request.Query("last_elem_name"), limit))
        names.push_back(owned.name);
    return names;
}

} // namespace

ApiReply GetUserElements(ApiContext& context, const ApiRequest& request, const Params& params) {
    const std::string& id = PathPlayer(params);
    Json elements = Json::array();
    // Owned names that the game data does not know are left out, so a page can hold fewer elements
    // than the limit while more follow. GetUserElementsName returns the names without this filter.
    for (const auto& name : ElementsAfter(context, request, id))
        if (const ElementInfo* element = context.Data().FindElement(name.get<std::string>()))
            elements.push_back(context.ElementView(*element, id));
    return Ok({{"elements", elements}});
}

ApiReply GetUserElementsName(ApiContext& context, const ApiRequest& request, const Params& params) {
    const std::string& id = PathPlayer(params);
    return Ok({{"user_id", id}, {"elem_names", ElementsAfter(context, request, id)}});
}

ApiReply GetElementsByIds(ApiContext& context, const ApiRequest& request, const Params& params) {
    const std::string& id = PathPlayer(params);
    context.RequirePlayer(id);
    // Split before decoding, so a name with an encoded comma stays whole.
    const auto names = request.QueryList("elem_ids", ',');
    if (!names) throw BadRequest("Missing elem_ids");
    Json elements = Json::array();
    // The answer follows the order of the request. Unknown names are skipped without an error, and
    // a name asked for twice is answered twice.
    for (const auto& name : *names)
        if (const ElementInfo* element = context.Data().FindElement(name))
            elements.push_back(ElementRecord(context, *element, id));
    return Ok({{"elements", elements}});
}

ApiReply GetDetailedElement(ApiContext& context, const ApiRequest&, const Params& params) {
    context.RequirePlayer(PathPlayer(params));
    const std::string& name = params.find("name")->second;
    const ElementInfo* element = context.Data().FindElement(name);
    if (!element) throw NotFound("element_not_found", "No element " + name);
    // Owners as a range of powers of ten, the way the details screen shows them.
    const int owners = context.Store().CountOwners(element->name);
    // `from` is included and `to` is not. No owners gives 0 to 1, one owner gives 1 to 10, and 37
    // owners pass through 1 to 10 and end at 10 to 100; exactly 10 owners already give 10 to 100.
    int from = 0, to = 1;
    while (to <= owners) {
        from = to;
        to *= 10;
    }
    return Ok({{"elem_name", element->name},
               {"parents", RecipeTexts(*element)},
               {"number_of_different_combinations", element->recipes.size()},
               {"large_image_path", ""},
               {"range_of_users_with_element", {{"from_val", from}, {"to_val", to}}}});
}

ApiReply GetElementDifference(ApiContext& context, const ApiRequest& request, const Params& params) {
    const std::string& id = PathPlayer(params);
    context.RequirePlayer(id);
    const int limit = RequireLimit(request);
    // Read with form decoding, so a "+" between date and time counts as a blank; the plus sign of
    // a time offset has to arrive as "%2B".
    const auto sinceText = request.FormQuery("new_or_changed_elements_since");
    if (!sinceText) throw BadRequest("Missing new_or_changed_elements_since");
    const auto since = DateTime::Parse(*sinceText);
    if (!since) throw BadRequest("new_or_changed_elements_since is not a date-time: " + *sinceText);
    Json elements = Json::array();
    // The time is compared as UTC ticks, so the offset the client wrote it with does not matter.
    for (const auto& owned : context.Store().ElementsSince(id, since->UtcTicks().count(), limit))
        if (const ElementInfo* element = context.Data().FindElement(owned.name))
            elements.push_back(context.ElementView(*element, id));
    return Ok({{"elements", elements}});
}

ApiReply RateElement(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    // The player comes from the body or the User-Id header, not from the path as in the other
    // endpoints here.
    const std::string id = body.User();
    context.RequirePlayer(id);
    const std::string name = body.Text("elem_name").value_or("");
    const ElementInfo* element = context.Data().FindElement(name);
    if (!element) throw NotFound("element_not_found", "No element " + name);
    // The rating is saved under the name from the game data. A missing "like" counts as false and
    // a missing review as empty text, while a member of the wrong type is refused with 422.
    context.Store().SaveRating(id, element->name, body.Bool("like"), body.Text("review").value_or(""));
    return Ok(Json::object());
}

} // namespace Local
