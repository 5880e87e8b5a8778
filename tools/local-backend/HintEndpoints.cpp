// Hints: unlocking the first recipe of an element at the common configuration's price: that many
// charges, or the price times the gold multiplier in gold when the charges do not cover it.
#include <algorithm>

#include "Endpoints.h"

namespace Local {

// `player` is a working copy: payment and tip are written into it, and only SavePlayer at the end
// stores them, so an error thrown on the way leaves the record as it was.
ApiReply UnlockHint(ApiContext& context, const ApiRequest& request, const Params&) {
    const RequestBody body(request);
    Json player = context.RequirePlayer(body.User());
    const std::string name = body.Text("elem_name").value_or("");
    const ElementInfo* element = context.Data().FindElement(name);
    if (!element) throw NotFound("element_not_found", "No element " + name);
    // The starting elements have no recipe, so no hint; the hint callers handle this code.
    if (element->recipes.empty())
        throw ApiError{400, "no_hint_for_element", "No recipe makes " + element->name};

    // A reference into `player`, so the tip pushed below becomes part of the saved record. A tip
    // from another source than "hint" does not count as unlocked here.
    Json& hints = player["user_hints"]["unlocked_hints"];
    const auto known = std::find_if(hints.begin(), hints.end(), [&](const Json& t) {
        return TextOf(t, "elem_name") == element->name && TextOf(t, "hint_source") == "hint";
    });
    // Asking again returns the stored tip and takes no payment.
    if (known != hints.end())
        return Ok({{"user_hints", player["user_hints"]}, {"unlocked_hint", *known}, {"user", player}});

    Json& charges = player["hint_charge_info"];
    Json& gold = player["gold_info"];
    const Json prices = context.Data().CommonConfig().value("elements_hint_cost", Json::object());
    int chargeCost = IntOf(prices, "default_hint_price");
    if (const auto custom = prices.find("custom_hint_prices");
        custom != prices.end() && custom->is_object() && custom->contains(element->name))
        chargeCost = IntOf(*custom, element->name);
    // A price of 0 or less is raised to one charge. With a default price of 2, a custom price of 3
    // and a multiplier of 10, the hint costs 3 charges or 30 gold.
    chargeCost = std::max(1, chargeCost);
    const int goldCost = chargeCost * std::max(0, IntOf(prices, "gold_hint_multiplier"));
    // Charges go first and the two are never mixed: at that price, a player with 2 charges and 30
    // gold pays all the gold and keeps both charges.
    if (IntOf(charges, "hint_charge_amount") >= chargeCost)
        charges["hint_charge_amount"] = IntOf(charges, "hint_charge_amount") - chargeCost;
    else if (IntOf(gold, "gold_amount") >= goldCost)
        gold["gold_amount"] = IntOf(gold, "gold_amount") - goldCost;
    else
        throw ApiError{400, "not_enough_gold", "Not enough gold"};

    const auto& parents = element->recipes.front();
    Json rarities = Json::object(), pictures = Json::object();
    for (const auto& parent : parents) {
        // Common parents are left out of `rarities`, while each parent gets a picture. Both
        // objects are keyed by name, so a parent used twice appears once.
        if (const ElementInfo* p = context.Data().FindElement(parent); p && p->rarity != "common")
            rarities[parent] = p->rarity;
        pictures[parent] = context.ImagePath(parent);
    }
    const Json tip = {{"elem_name", element->name},
                      {"parents", parents},
                      {"image_path", context.ImagePath(element->name)},
                      {"rarity", element->rarity},
                      {"hint_source", "hint"},
                      {"parents_non_common_rarity", rarities},
                      {"parents_image_paths", pictures}};
    hints.push_back(tip);
    context.SavePlayer(player);
    return Ok({{"user_hints", player["user_hints"]}, {"unlocked_hint", tip}, {"user", player}});
}

} // namespace Local
