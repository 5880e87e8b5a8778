// The shop: its catalogue and purchases, which leave a reward to collect.
#include <algorithm>
#include <cmath>

#include "Endpoints.h"

namespace Local {

// Serves the product list and turns a purchase into a reward waiting on the player's record. Both
// handlers require the player before they read the catalogue. A purchase finds its product,
// answers a repeated store transaction with the earlier reward, and only then takes gold. It edits
// its own copy of the player, so an error thrown before the save leaves the stored record as it
// was.
ApiReply GetCatalog(ApiContext& context, const ApiRequest&, const Params& params) {
    context.RequirePlayer(params.find("id")->second);
    return Ok(context.Data().Catalog());
}

ApiReply Purchase(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    Json player = context.RequirePlayer(body.User());
    const std::string productId = body.Text("product_id").value_or("");
    const Json& products = context.Data().Catalog()["products"];
    // An empty product_id matches nothing, so a request without one ends in product_not_found.
    const auto product = std::find_if(products.begin(), products.end(), [&](const Json& p) {
        return p.is_object() && p.value("product", Json()).is_object() &&
               TextOf(p["product"], "product_id") == productId && !productId.empty();
    });
    if (product == products.end()) throw NotFound("product_not_found", "No product " + productId);
    const Json& data = (*product)["product"];
    // A store transaction reported again (a purchase confirmed late) grants nothing more.
    const std::string transactionId = body.Text("transaction_id").value_or("");
    // Gold purchases and the id "gift" skip the repeat check, so each such request grants a new
    // reward.
    const bool storeMoney = !body.Bool("use_gold") && !transactionId.empty() && transactionId != "gift";
    if (storeMoney)
        if (auto earlier = context.Store().FindStorePurchase(transactionId))
            return Ok({{"new_reward", std::move(*earlier)}, {"user", player}});
    if (body.Bool("use_gold")) {
        // Rounded up to whole gold: a price of 9.2 costs 10, and a product without a price costs
        // 0.
        const int price = static_cast<int>(std::ceil(data.value("price_in_gold", 0.0)));
        Json& gold = player["gold_info"];
        if (IntOf(gold, "gold_amount") < price) throw ApiError{400, "not_enough_gold", "Not enough gold"};
        gold["gold_amount"] = IntOf(gold, "gold_amount") - price;
    }
    const Json skus = data.value("skus", Json());
    const Json reward = {{"reward_source", "purchase"},
                         {"reward_id", context.NewRewardId("purchase_" + productId + "_")},
                         {"skus", skus.is_array() ? skus : Json::array()},
                         {"many_collects", false}};
    player["rewards_to_collect"].push_back(reward);
    context.SavePlayer(player);
    // Stored under the transaction id so that the lookup above can return this same reward next
    // time.
    if (storeMoney) context.Store().AddStorePurchase(TextOf(player, "user_id"), transactionId, reward);
    return Ok({{"new_reward", reward}, {"user", player}});
}

} // namespace Local
