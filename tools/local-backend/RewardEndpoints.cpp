// Rewards: collecting those that wait, and granting signed rewards from the remote configuration.
#include <algorithm>

#include "Endpoints.h"

namespace Local {
namespace {

// The four members of a reward, whatever else the client's copy holds.
Json RewardOf(const RequestBody& reward) {
    // A missing list stays null in the result, while the loop below runs over an empty array in
    // its place. AddSignedReward refuses both a null and an empty list.
    const Json* skus = reward.List("skus");
    for (const auto& sku : skus ? *skus : Json::array())
        if (!sku.is_object()) throw Unprocessable("An item of a reward is not an object");
    // An absent text becomes JSON null, so the four keys are present in every result.
    const auto text = [&](const char* name) {
        const auto value = reward.Text(name);
        return value ? Json(*value) : Json();
    };
    return {{"reward_source", text("reward_source")},
            {"reward_id", text("reward_id")},
            {"skus", skus ? *skus : Json()},
            {"many_collects", reward.Bool("many_collects")}};
}

// Id and source must both match; items and many_collects are not compared.
bool SameReward(const Json& a, const Json& b) {
    return TextOf(a, "reward_id") == TextOf(b, "reward_id") &&
           TextOf(a, "reward_source") == TextOf(b, "reward_source");
}

} // namespace

// Moves rewards from the player's pending list into the player one by one, then saves once after
// the loop. A reward that is not found goes into errors and does not stop the others.
ApiReply Collect(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    Json player = context.RequirePlayer(body.User());
    Json collected = Json::array(), errors = Json::array(), newElements = Json::array();
    Json& pending = player["rewards_to_collect"];
    for (const auto& item : body.Objects("to_collect")) {
        const Json wanted = RewardOf(RequestBody::Of(item, request, "a reward to collect"));
        const auto found = std::find_if(pending.begin(), pending.end(),
                                        [&](const Json& r) { return SameReward(r, wanted); });
        // Each match is removed from the list, so asking twice for a reward that is pending once
        // gives one collected entry and one error.
        if (found == pending.end()) {
            errors.push_back({{"error", "reward_not_found"}, {"reward", wanted}});
            continue;
        }
        // The stored reward is applied, not the copy the client sent.
        const Json reward = *found;
        // The copy above has to come first, since erasing invalidates the iterator.
        pending.erase(found);
        for (const auto& sku : reward.value("skus", Json::array()))
            context.ApplySku(player, sku, newElements);
        collected.push_back(reward);
    }
    // Comes after the items are applied, so they can count, and before the save.
    context.UnlockAchievements(player);
    context.SavePlayer(player);
    return Ok({{"user_id", player["user_id"]},
               {"collected", collected},
               {"user", player},
               {"errors", errors},
               {"new_elements", newElements}});
}

// Checks the reward, then queues it for Collect without applying its items. Refusals return the
// unchanged player with a filled detail; success leaves the detail null.
ApiReply AddSignedReward(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    Json player = context.RequirePlayer(body.User());
    const Json* signedReward = body.Object("signed_reward");
    const Json reward =
        signedReward ? RewardOf(RequestBody::Of(*signedReward, request, "the body's signed_reward")) : Json();
    const Json& pending = player["rewards_to_collect"];
    // A refusal is an answer with a detail, not an error status.
    Json detail = nullptr;
    const auto refuse = [&](const char* code, const char* message) {
        detail = {{"status", code}, {"message", message}};
    };
    // The object check must come first: a missing signed_reward is null here, and reading skus
    // from it would fail.
    if (!reward.is_object() || TextOf(reward, "reward_id").empty() || !reward["skus"].is_array() ||
        reward["skus"].empty()) {
        refuse("invalid_reward", "The reward has no id or no items");
    } else if (!BoolOf(reward, "many_collects") &&
               std::any_of(pending.begin(), pending.end(), [&](const Json& r) {
                   // Compares the id alone, so the same id from another source is refused too. A
                   // reward with many_collects skips this test and can be queued several times.
                   return TextOf(r, "reward_id") == TextOf(reward, "reward_id");
               })) {
        refuse("reward_already_pending", "The reward waits to be collected");
    } else if (!body.Bool("dry_run")) {
        player["rewards_to_collect"].push_back(reward);
        context.SavePlayer(player);
    }
    return Ok({{"user_id", player["user_id"]}, {"user", player}, {"detail", detail}});
}

} // namespace Local
