// Combining two to four elements into a new one, one the player owns, or nothing.
#include "Endpoints.h"

namespace Local {

// Checks everything first, then changes one in-memory copy of the player and saves it near the
// end, so a refused request leaves the counters and energy as they were. Naming the same element
// twice is allowed, because each name is only checked for ownership.
ApiReply Merge(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    const std::string id = body.User();
    // No list gives an empty one, which the size check below turns into a BadRequest.
    const auto names = body.TextList("elements").value_or(std::vector<std::string>{});
    // The hint's name is read but its value is dropped, so it has no say in the result.
    if (const Json* expected = body.Object("expected_element_from_hints"))
        RequestBody::Of(*expected, request, "the body's expected_element_from_hints").Text("elem_name");
    if (names.size() < 2 || names.size() > 4) throw BadRequest("A combination takes two to four elements");
    Json player = context.RequirePlayer(id);
    for (const auto& name : names)
        if (!context.Store().HasElement(id, name))
            throw NotFound("element_not_found", "The player has no " + name);
    const Json& energy = player["energy"];
    // The full merge_cost must be at hand before the outcome is known, even if less is charged
    // later. With 3 energy, a merge_cost of 5 and a duplicate_merge_cost of 1, a duplicate is
    // still refused.
    if (!context.HasInfiniteEnergy(player) && IntOf(energy, "current_energy") < IntOf(energy, "merge_cost"))
        throw ApiError{400, "lack_of_energy", "Not enough energy"};

    Json& stats = player["user_stats"];
    stats["number_of_merges"] = IntOf(stats, "number_of_merges") + 1;
    if (Json& week = player["cur_week_stats"]; week.is_object()) {
        Json& weekly = week["weekly_user_stats"];
        weekly["number_of_merges"] = IntOf(weekly, "number_of_merges") + 1;
    }
    Json answer = {{"element", nullptr},
                   {"is_new_element_for_user", false},
                   {"is_new_global_element", false},
                   {"nothing", false},
                   {"openai_error", {{"is_error", false}}}};
    const ElementInfo* result = context.Data().Combine(names);
    if (!result) {
        // A combination without a result still counts as a merge and has its own price.
        answer["nothing"] = true;
        context.SpendEnergy(player, IntOf(energy, "nothing_merge_cost"));
    } else if (context.Store().HasElement(id, result->name)) {
        context.SpendEnergy(player, IntOf(energy, "duplicate_merge_cost"));
        answer["element"] = context.ElementView(*result, id);
    } else {
        // This branch relies on HasElement having been asked before GiveElement hands the element
        // over.
        context.SpendEnergy(player, IntOf(energy, "merge_cost"));
        answer["is_new_global_element"] = context.GiveElement(player, *result, ApiContext::Source::Merge);
        answer["is_new_element_for_user"] = true;
        answer["element"] = context.ElementView(*result, id);
    }
    // Comes after the counters and the new element, and before the save, so that what it changes
    // in the player is both stored and returned.
    answer["unlocked_achievements"] = context.UnlockAchievements(player);
    context.SavePlayer(player);
    answer["user"] = player;
    return Ok(answer);
}

} // namespace Local
