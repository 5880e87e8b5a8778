// The player's own record and the public data of any player.
#include "Endpoints.h"

namespace Local {
namespace {

// Reads, creates and updates player records, taking the player id from the request path. Only
// GetUser creates a missing player; the other handlers go through RequirePlayer. ModifyUser passes
// each part of the body to its own helper, which edits a local copy of the record. That copy is
// saved once at the end, so an error in either part stores nothing.
const std::string& PathPlayer(const Params& params) {
    return params.find("id")->second;
}

// Unset members arrive as null, false or 0; only what the caller set is applied.
void ApplyProfile(Json& profile, const RequestBody& change) {
    for (const char* name : {"name", "facebook_id", "terms_of_service_accept_date",
                             "terms_of_service_version", "profile_avatar_element"})
        if (const auto text = change.Text(name)) profile[name] = *text;
    profile["anonymous"] = change.Bool("anonymous");
    for (const char* name : {"profile_fixed_elements", "profile_fixed_rarity", "title"})
        if (const auto texts = change.TextList(name)) profile[name] = *texts;
    // Each flag is checked before the list is assigned, so one bad element rejects the change; an
    // empty list passes and clears the stored flags.
    if (const Json* flags = change.List("profile_fixed_first_ever")) {
        for (const auto& flag : *flags)
            if (!flag.is_boolean())
                throw Unprocessable("The member profile_fixed_first_ever of the body's user_data is not a "
                                    "list of true or false");
        profile["profile_fixed_first_ever"] = *flags;
    }
    if (const Json* data = change.Object("data")) profile["data"] = *data;
}

// Amounts replace the stored figure and are not added to it: 5 stored and 2 sent leaves 2, while 0
// keeps the 5.
void ApplyRevenue(Json& revenue, const RequestBody& change) {
    for (const char* name : {"ads_revenue", "in_app_revenue"})
        if (const double amount = change.Number(name); amount != 0) revenue[name] = amount;
    // Once true, these flags stay true, whatever a later change sends.
    for (const char* name : {"no_ads", "paying"})
        revenue[name] = BoolOf(revenue, name) || change.Bool(name);
    if (const Json* data = change.Object("data")) revenue["data"] = *data;
}

} // namespace

ApiReply GetUser(ApiContext& context, const ApiRequest&, const Params& params) {
    const std::string& id = PathPlayer(params);
    // Checked before the lookup, since an unknown id leads to a new player and an empty one must
    // not.
    if (id.empty()) throw BadRequest("Missing user id");
    if (!context.HasPlayer(id)) return Ok(context.CreatePlayer(id));
    const Json player = context.RequirePlayer(id);
    context.SavePlayer(player);
    return Ok(player);
}

ApiReply GetUserData(ApiContext& context, const ApiRequest&, const Params& params) {
    const Json player = context.RequirePlayer(PathPlayer(params));
    // The stored user_stats goes out under the name user_ext_stats.
    return Ok({{"user_data", player["user_data"]}, {"user_ext_stats", player["user_stats"]}});
}

ApiReply ModifyUser(ApiContext& context, const ApiRequest& request, const Params& params) {
    const RequestBody body(request);
    const std::string& id = PathPlayer(params);
    // The body may omit user_id, but one that is present must match the path.
    if (const auto bodyUser = body.Text("user_id"); bodyUser && *bodyUser != id)
        throw Unprocessable("The body's user_id " + *bodyUser + " is not the player " + id);
    Json player = context.RequirePlayer(id);
    if (const Json* profile = body.Object("user_data"))
        ApplyProfile(player["user_data"], RequestBody::Of(*profile, request, "the body's user_data"));
    if (const Json* revenue = body.Object("revenue_data"))
        ApplyRevenue(player["revenue_data"], RequestBody::Of(*revenue, request, "the body's revenue_data"));
    context.SavePlayer(player);
    return Ok(player);
}

} // namespace Local
