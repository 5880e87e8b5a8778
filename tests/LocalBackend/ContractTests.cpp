// The backend contract pinned as literal JSON. Every answer of the local backend must match its literal
// member for member ("*" matches any value, "{base}" is the server's address), and the client's record of
// each answer must read that literal back into the same values. A member renamed on either side fails.
#include <gtest/gtest.h>

#include <cmath>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>

#include "LocalBackend.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/SourceAssets.h"
#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/HintDto.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"

using nlohmann::json;

namespace {

// Shared by the backend's options and the client's Authorization header, so the two can't drift
// apart.
constexpr const char* Credential = "contract-credential";

// Reads the literal into a client record and gives back what the record writes.
using ReadBack = std::string (*)(const std::string& literal, std::string& error);

// Instantiated once for each record type, so that the table can hold plain function pointers to
// readers of different types. On failure the reason goes to `error` and the result is empty; on
// success `error` is left untouched, so the caller must pass it in empty.
template <class T> std::string ReadBackAs(const std::string& literal, std::string& error) {
    auto record = Platform::Json::Read<T>(literal);
    if (!record) {
        error = record.Error();
        return "";
    }
    // Writing the record out again turns its fields back into JSON, which lets one comparison
    // serve every record type. A member that the record doesn't declare is lost on the way, and
    // ClientRecordContract allows for that.
    return Platform::Json::Write(record.Get());
}

// One request together with the answer it must get. The first test sends the request and compares
// the live answer with the literal; the record tests use only the literal, so both sides are held
// to the same text.
struct Exchange {
    const char* name;
    // "GET" sends no body; any other value is sent as a POST.
    const char* method;
    // Goes out exactly as written, so a query must already be percent-encoded here.
    const char* path;
    const char* body;
    int status;
    const char* answer;
    // May be empty, as for the modification, and then only the backend's side is checked. The
    // elements by names are read by two records, and each gets its own test.
    std::vector<std::pair<const char*, ReadBack>> records; // the client records this answer is read into
};

// One player's session in order, on a fixed clock (2024-05-05 12:00:00 UTC) and the data of
// tests/data/backend-contract. A nested player record is "*" where its own case pins it.
const std::vector<Exchange>& Exchanges() {
    // The rows share one player and build on each other, so their order matters. The first creates
    // u1. The purchase answer's reward id is written out in the collection request. The second
    // signed reward is refused because the first left "ad_1" pending. The combination makes
    // "steam", which the later element rows list, and its date ends in .000002, so the change
    // query since .000001 returns it but not "fire", dated .000001. A row put in between can
    // change the answers after it.
    static const std::vector<Exchange> exchanges = {
        {"player",
         "POST",
         "/user/u1",
         "",
         200,
         R"({
            "user_id": "u1",
            "user_data": {"name": null, "facebook_id": null, "anonymous": true, "terms_of_service_accept_date": null,
                "terms_of_service_version": null, "profile_avatar_element": null, "profile_fixed_elements": [],
                "profile_fixed_rarity": [], "profile_fixed_first_ever": [], "title": [], "data": {}},
            "revenue_data": {"ads_revenue": 0, "in_app_revenue": 0, "no_ads": false, "paying": false, "data": {}},
            "achievements": [],
            "user_progress": {"experience": 0, "level": 1, "next_level_experience": 10,
                "update_date": "2024-05-05T12:00:00+00:00"},
            "rewards_to_collect": [],
            "energy": {"current_energy": 100, "duplicate_merge_cost": 1, "energy_per_ad": 10,
                "nothing_merge_cost": 1, "merge_cost": 2, "max_renewable_energy": 100,
                "refreshment_cooldown_sec": 180, "refreshment_energy": 1,
                "update_date": "2024-05-05T12:00:00+00:00", "infinite_energy_expiration_date": "",
                "infinite_energy_forever": false},
            "user_stats": {"invented_elements": 0, "number_of_created_elements": 0, "number_of_elements": 2,
                "number_of_merges": 0, "number_of_common_elements": 2, "number_of_rare_elements": 0,
                "number_of_epic_elements": 0, "number_of_legendary_elements": 0, "number_of_divine_elements": 0},
            "gold_info": {"gold_amount": 50},
            "user_settings": {"number_of_slots": 2},
            "user_hints": {"unlocked_hints": []},
            "hint_charge_info": {"hint_charge_amount": 3, "unlock_hint_cost": 1, "unlock_hint_gold_cost": 20},
            "cur_week_stats": {"week_id": "2024-04-29", "user_id": "u1",
                "weekly_user_stats": {"invented_elements": 0, "number_of_created_elements": 0, "number_of_merges": 0}},
            "prev_week_stats": null,
            "blueprint_charge_info": {"blueprint_charge_amount": 0, "blueprint_cost": 30}
        })",
         {{"UserDto", &ReadBackAs<UserDto>}}},
        {"public data",
         "POST",
         "/user/u1/data",
         "",
         200,
         R"({
            "user_data": {"name": null, "facebook_id": null, "anonymous": true, "terms_of_service_accept_date": null,
                "terms_of_service_version": null, "profile_avatar_element": null, "profile_fixed_elements": [],
                "profile_fixed_rarity": [], "profile_fixed_first_ever": [], "title": [], "data": {}},
            "user_ext_stats": {"invented_elements": 0, "number_of_created_elements": 0, "number_of_elements": 2,
                "number_of_merges": 0, "number_of_common_elements": 2, "number_of_rare_elements": 0,
                "number_of_epic_elements": 0, "number_of_legendary_elements": 0, "number_of_divine_elements": 0}
        })",
         {{"GetUserDataResponse", &ReadBackAs<GetUserDataResponse>}}},
        {"modification",
         "POST",
         "/user/u1/modify",
         R"({"user_id":"u1","user_data":{"name":"Ann","facebook_id":null,"anonymous":false,
             "terms_of_service_accept_date":"2024-05-05 12:00:00.000000","terms_of_service_version":null,
             "profile_avatar_element":"fire","profile_fixed_elements":["fire"],"profile_fixed_rarity":["common"],
             "profile_fixed_first_ever":[true],"title":["water"],"data":{"medals":[1]}},
             "revenue_data":{"ads_revenue":0.5,"in_app_revenue":0,"no_ads":false,"paying":false,"data":null}})",
         200,
         R"({
            "user_id": "u1",
            "user_data": {"name": "Ann", "facebook_id": null, "anonymous": false,
                "terms_of_service_accept_date": "2024-05-05 12:00:00.000000", "terms_of_service_version": null,
                "profile_avatar_element": "fire", "profile_fixed_elements": ["fire"],
                "profile_fixed_rarity": ["common"], "profile_fixed_first_ever": [true], "title": ["water"],
                "data": {"medals": [1]}},
            "revenue_data": {"ads_revenue": 0.5, "in_app_revenue": 0, "no_ads": false, "paying": false, "data": {}},
            "achievements": "*", "user_progress": "*", "rewards_to_collect": "*", "energy": "*", "user_stats": "*",
            "gold_info": "*", "user_settings": "*", "user_hints": "*", "hint_charge_info": "*",
            "cur_week_stats": "*", "prev_week_stats": "*", "blueprint_charge_info": "*"
        })",
         {}},
        {"catalogue",
         "POST",
         "/user/u1/catalog",
         "",
         200,
         R"({"products": [{"product": {
            "product_id": "gold_100", "title": "Pouch of Gold", "description": "100 gold",
            "detailed_description": "A pouch of gold.", "category": "gold", "original_price": 2, "current_price": 1.5,
            "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 100, "metadata": {"rarity": "epic"}}],
            "consumable": true, "currency": "USD", "permanent_offer": false, "price_in_gold": 10,
            "order_in_shop_tab": 1, "visible_in_shop": true}, "count": 1}]})",
         {{"CatalogResponseDto", &ReadBackAs<CatalogResponseDto>}}},
        {"purchase",
         "POST",
         "/purchase",
         R"({"user_id":"u1","product_id":"gold_100","use_gold":true,"transaction_id":""})",
         200,
         R"({
            "new_reward": {"reward_source": "purchase", "reward_id": "purchase_gold_100_638505072000000000_1",
                "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 100, "metadata": {"rarity": "epic"}}],
                "many_collects": false},
            "user": "*"
        })",
         {{"PurchaseResponseDto", &ReadBackAs<PurchaseResponseDto>}}},
        {"collection",
         "POST",
         "/collect",
         R"({"user_id":"u1","to_collect":[
             {"reward_source":"purchase","reward_id":"purchase_gold_100_638505072000000000_1","skus":null,
              "many_collects":false},
             {"reward_source":"ads_energy","reward_id":"nowhere","skus":[],"many_collects":false}]})",
         200,
         R"({
            "user_id": "u1",
            "collected": [{"reward_source": "purchase", "reward_id": "purchase_gold_100_638505072000000000_1",
                "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 100, "metadata": {"rarity": "epic"}}],
                "many_collects": false}],
            "user": "*",
            "errors": [{"error": "reward_not_found",
                "reward": {"reward_source": "ads_energy", "reward_id": "nowhere", "skus": [], "many_collects": false}}],
            "new_elements": []
        })",
         {{"CollectResponseDto", &ReadBackAs<CollectResponseDto>}}},
        {"signed reward",
         "POST",
         "/add_signed_reward",
         R"({"user_id":"u1","signed_reward":{"reward_source":"ads_energy","reward_id":"ad_1",
             "skus":[{"sku_id":null,"sku_type":"add_energy","amount":10,"metadata":null}],"many_collects":false},
             "dry_run":false})",
         200,
         R"({"user_id": "u1", "user": "*", "detail": null})",
         {{"AddSignedRewardResponse", &ReadBackAs<AddSignedRewardResponse>}}},
        {"signed reward refused",
         "POST",
         "/add_signed_reward",
         R"({"user_id":"u1","signed_reward":{"reward_source":"ads_energy","reward_id":"ad_1",
             "skus":[{"sku_id":null,"sku_type":"add_energy","amount":10,"metadata":null}],"many_collects":false},
             "dry_run":true})",
         200,
         R"({"user_id": "u1", "user": "*",
            "detail": {"status": "reward_already_pending", "message": "The reward waits to be collected"}})",
         {{"AddSignedRewardResponse", &ReadBackAs<AddSignedRewardResponse>}}},
        {"combination",
         "POST",
         "/merge",
         R"({"user_id":"u1","elements":["water","fire"],"expected_element_from_hints":null})",
         200,
         R"({
            "element": {"elem_name": "steam", "categories": ["Nature"], "image_version": 3,
                "image_path": "{base}images/steam.png", "rarity": "rare", "discovered_by_this_user": true,
                "update_date": "2024-05-05T12:00:00.000002+00:00"},
            "is_new_element_for_user": true,
            "is_new_global_element": true,
            "nothing": false,
            "openai_error": {"is_error": false},
            "unlocked_achievements": [{"achievement_type": "event", "title": "First Steps",
                "identifier": "first_merge", "description": "Combine two elements", "priority": 1,
                "achievement_reward": {"reward_source": "achievement", "reward_id": "achievement_first_merge",
                    "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5, "metadata": null}],
                    "many_collects": false},
                "achievement_image": {"image": "{base}images/achievements/first_merge.png", "image_version": "1"}}],
            "user": "*"
        })",
         {{"MergeResponseDto", &ReadBackAs<MergeResponseDto>}}},
        {"common configuration",
         "GET",
         "/common_config",
         "",
         200,
         R"({
            "achievements": [{"achievement_type": "event", "title": "First Steps", "identifier": "first_merge",
                "description": "Combine two elements", "priority": 1,
                "achievement_reward": {"reward_source": "achievement", "reward_id": "achievement_first_merge",
                    "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5, "metadata": null}],
                    "many_collects": false},
                "achievement_image": {"image": "{base}images/achievements/first_merge.png", "image_version": "1"}}],
            "levels_table": [
                {"level": 1, "next_level_experience": 10, "total_experience": 0, "reward": null},
                {"level": 2, "next_level_experience": 20, "total_experience": 10,
                 "reward": {"reward_source": "level_up", "reward_id": "level_up_2",
                    "skus": [{"sku_id": "hints", "sku_type": "hint_charge", "amount": 2, "metadata": null}],
                    "many_collects": false}}],
            "categories": [{"category": "Basic", "category_image": "{base}images/categories/Basic.png",
                "image_version": 1}],
            "global_stats": {"elements_total": 3, "rare_total": 1, "epic_total": 0, "legendary_total": 0,
                "divine_total": 0},
            "image_template_small": "{base}images/small/{elem_name}.png",
            "elements_hint_cost": {"default_blueprint_price": 30, "default_hint_price": 1,
                "gold_hint_multiplier": 20, "custom_blueprint_prices": {"steam": 60},
                "custom_hint_prices": {"steam": 2}}
        })",
         {{"CommonConfigDto", &ReadBackAs<CommonConfigDto>}}},
        {"hint",
         "POST",
         "/unlock_hint",
         R"({"user_id":"u1","elem_name":"steam"})",
         200,
         R"({
            "user_hints": {"unlocked_hints": [{"elem_name": "steam", "parents": ["water", "fire"],
                "image_path": "{base}images/steam.png", "rarity": "rare", "hint_source": "hint",
                "parents_non_common_rarity": {},
                "parents_image_paths": {"water": "{base}images/water.png", "fire": "{base}images/fire.png"}}]},
            "unlocked_hint": {"elem_name": "steam", "parents": ["water", "fire"],
                "image_path": "{base}images/steam.png", "rarity": "rare", "hint_source": "hint",
                "parents_non_common_rarity": {},
                "parents_image_paths": {"water": "{base}images/water.png", "fire": "{base}images/fire.png"}},
            "user": "*"
        })",
         {{"UnlockHintResponseDto", &ReadBackAs<UnlockHintResponseDto>}}},
        {"elements",
         "GET",
         "/user/u1/elements?last_elem_name=&limit=500",
         "",
         200,
         R"({"elements": [
            {"elem_name": "fire", "categories": ["Basic"], "image_version": 3, "image_path": "{base}images/fire.png",
             "rarity": "common", "discovered_by_this_user": false, "update_date": "2024-05-05T12:00:00.000001+00:00"},
            {"elem_name": "steam", "categories": ["Nature"], "image_version": 3,
             "image_path": "{base}images/steam.png", "rarity": "rare", "discovered_by_this_user": true,
             "update_date": "2024-05-05T12:00:00.000002+00:00"},
            {"elem_name": "water", "categories": ["Basic"], "image_version": 3,
             "image_path": "{base}images/water.png", "rarity": "common", "discovered_by_this_user": false,
             "update_date": "2024-05-05T12:00:00+00:00"}]})",
         {{"UserElementsDto", &ReadBackAs<UserElementsDto>}}},
        {"element names",
         "GET",
         "/user/u1/elements/names?limit=2",
         "",
         200,
         R"({"user_id": "u1", "elem_names": ["fire", "steam"]})",
         {{"UserElementsNameDto", &ReadBackAs<UserElementsNameDto>}}},
        {"elements by names",
         "GET",
         "/user/u1/elementsByIds?elem_ids=steam,water",
         "",
         200,
         R"({"elements": [
            {"elem_name": "steam", "categories": ["Nature"], "image_version": 3,
             "image_path": "{base}images/steam.png", "rarity": "rare", "discovered_by_this_user": true,
             "update_date": "2024-05-05T12:00:00.000002+00:00", "description": "Hot water.",
             "parents": ["water,fire"], "origin": "merged", "discovered_by": "u1",
             "creation_date": "2024-05-05T12:00:00.000002+00:00"},
            {"elem_name": "water", "categories": ["Basic"], "image_version": 3,
             "image_path": "{base}images/water.png", "rarity": "common", "discovered_by_this_user": false,
             "update_date": "2024-05-05T12:00:00+00:00", "description": "Wet.", "parents": [],
             "origin": "default", "discovered_by": null, "creation_date": null}]})",
         {{"ElementsByIdsResponseDto", &ReadBackAs<ElementsByIdsResponseDto>},
          {"ExtendedElementsByIdsResponseDto", &ReadBackAs<ExtendedElementsByIdsResponseDto>}}},
        {"element details",
         "GET",
         "/user/u1/detailed_element/steam",
         "",
         200,
         R"({
            "elem_name": "steam", "parents": ["water,fire"], "number_of_different_combinations": 1,
            "large_image_path": "", "range_of_users_with_element": {"from_val": 1, "to_val": 10}})",
         {{"DetailedElementResponseDto", &ReadBackAs<DetailedElementResponseDto>}}},
        {"changed elements",
         "GET",
         "/user/u1/elements_diff?limit=10&new_or_changed_elements_since=2024-05-05+12%3a00%3a00.000001",
         "",
         200,
         R"({"elements": [{"elem_name": "steam", "categories": ["Nature"], "image_version": 3,
            "image_path": "{base}images/steam.png", "rarity": "rare", "discovered_by_this_user": true,
            "update_date": "2024-05-05T12:00:00.000002+00:00"}]})",
         {{"ElementDifferenceResponseDto", &ReadBackAs<ElementDifferenceResponseDto>}}},
        {"rating",
         "POST",
         "/rate_element",
         R"({"user_id":"u1","elem_name":"steam","like":true,"review":""})",
         200,
         "{}",
         {}},
        {"new inventions",
         "GET",
         "/last_invented_elements",
         "",
         200,
         R"({"last_invented_elements": [{
            "element": {"elem_name": "steam", "categories": ["Nature"], "image_version": 3,
                "image_path": "{base}images/steam.png", "rarity": "rare", "discovered_by_this_user": true,
                "update_date": "2024-05-05T12:00:00.000002+00:00"},
            "invention_date": "2024-05-05T12:00:00.000002+00:00", "user_id": "u1"}]})",
         {{"LastInventedElementsResponseDto", &ReadBackAs<LastInventedElementsResponseDto>}}},
        {"no such element",
         "GET",
         "/user/u1/detailed_element/smoke",
         "",
         404,
         R"({"detail": {"status": "element_not_found", "message": "No element smoke"}})",
         {{"ErrorDto", &ReadBackAs<ErrorDto>}}},
        {"no hint for a starting element",
         "POST",
         "/unlock_hint",
         R"({"user_id":"u1","elem_name":"fire"})",
         400,
         R"({"detail": {"status": "no_hint_for_element", "message": "No recipe makes fire"}})",
         {{"ErrorDto", &ReadBackAs<ErrorDto>}}},
        {"refusal",
         "GET",
         "/user/u2/elements?limit=1",
         "",
         422,
         R"({"detail": {"status": "invalid_request", "message": "User-Id u1 is not the player u2"}})",
         {{"ErrorDto", &ReadBackAs<ErrorDto>}}},
    };
    // The table is a function-local static, so pointers to its rows stay valid after this returns;
    // RecordCase keeps such pointers.
    return exchanges;
}

// Fills in the server's address and then parses. The literals have no slash after "{base}", so
// `baseUrl` must end with one. A literal that isn't valid JSON throws here, which fails the test
// that asked for it. Wildcards stay in the result as the plain string "*".
json Literal(const Exchange& exchange, const std::string& baseUrl) {
    std::string text = exchange.answer;
    // The search goes on behind the inserted address, so inserted text isn't scanned again: with a
    // 20-character address put in at position 10, it resumes at 30. The 6 below is the length of
    // "{base}". Other braces, such as "{elem_name}" in the image template, stay as they are.
    for (auto at = text.find("{base}"); at != std::string::npos;
         at = text.find("{base}", at + baseUrl.size()))
        text.replace(at, 6, baseUrl);
    return json::parse(text);
}

// Both arguments must be numbers, or `get` throws. Integers and fractions compare by value, so 2
// equals 2.0.
bool SameNumber(const json& a, const json& b) {
    const double x = a.get<double>(), y = b.get<double>();
    // The tolerance grows with the first number but doesn't fall below 1e-6: for 100 it is 0.0001,
    // while for 0.5 it remains 0.000001. This absorbs the rounding of a value such as 1.5 or 0.1
    // that passes through a narrower type. Without the lower bound an expected 0 would allow no
    // difference at all.
    return std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x));
}

// The places where `actual` differs from `expected` ("*" matches anything). Every member of `actual` must
// be expected; every expected member must be in `actual` unless `partial` (a client record reads only
// the members it declares).
void Compare(const json& expected, const json& actual, const std::string& path, bool partial,
             std::vector<std::string>& faults) {
    // Tested before the types, so a wildcard accepts an object, an array or null alike. It doesn't
    // excuse a missing member: that is found one level up, where the names are compared.
    if (expected == "*") return;
    if (expected.is_object() && actual.is_object()) {
        // This pass finds members that nobody expects and goes down into the shared ones. If
        // "gold_amount" were renamed to "gold", it would report "answer.gold_info.gold is not in
        // the literal".
        for (const auto& [name, value] : actual.items()) {
            if (expected.contains(name))
                Compare(expected[name], value, path + "." + name, partial, faults);
            else
                faults.push_back(path + "." + name + " is not in the literal");
        }
        // The pass above can't see what is absent, so the expected names are gone through as well.
        // In the same example this adds "answer.gold_info.gold_amount is missing"; in a partial
        // comparison only the first fault appears.
        for (const auto& [name, value] : expected.items())
            if (!partial && !actual.contains(name)) faults.push_back(path + "." + name + " is missing");
        return;
    }
    // Arrays are compared by position, so a changed order is a fault. Arrays of different lengths
    // don't enter this branch; they fall through to the last check, which reports both whole
    // instead of one fault for each shifted item.
    if (expected.is_array() && actual.is_array() && expected.size() == actual.size()) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            Compare(expected[i], actual[i], path + "[" + std::to_string(i) + "]", partial, faults);
        return;
    }
    // The condition of the ternary is that both sides are numbers; they get the tolerance and
    // everything else must be equal exactly. Values of different kinds end up here too, so null
    // against an empty array is a fault, as is the number 1 against the string "1".
    if (expected.is_number() && actual.is_number() ? !SameNumber(expected, actual) : expected != actual)
        faults.push_back(path + " is " + actual.dump() + ", not " + expected.dump());
}

// "*" stands for a record another case pins; the client reads it as absent.
json WithoutWildcards(json value) {
    // The record needs something it can read in place of the marker, since the string "*" is no
    // player record. The comparison then expects null as well: a record that writes the member
    // must write null, and one that leaves it out passes because the comparison is partial.
    if (value == "*") return nullptr;
    // Objects and arrays are walked to any depth and their items replaced in place. This works on
    // the function's own copy. {"user_id": "u1", "user": "*"} becomes {"user_id": "u1", "user":
    // null}.
    if (value.is_structured())
        for (auto& item : value)
            item = WithoutWildcards(item);
    return value;
}

// Each fault gets a line of its own, so one failure message lists all the differences of an
// answer.
std::string Faults(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& fault : faults)
        text += "\n  " + fault;
    return text;
}

// The client's headers as player u1.
static void Speak(httplib::Client& client) {
    // The paths of the table are already encoded, as in "2024-05-05+12%3a00%3a00.000001". Encoding
    // them again could turn the "+", which stands for a space in a query, into a literal plus
    // sign.
    client.set_url_encode(false);
    // Default headers go with each request of this client. The fixed User-Id is what makes the
    // "refusal" row work: its path asks for u2 and the answer is 422.
    client.set_default_headers({{"Authorization", std::string("Basic ") + Credential},
                                {"App-Version", "1.0"},
                                {"Platform", "Linux"},
                                {"User-Id", "u1"}});
}

TEST(BackendContract, EveryAnswerOfTheLocalBackendHasTheShapeAndValuesOfItsLiteral) {
    // A single backend serves the whole table, because the rows depend on the state left by those
    // before them.
    Local::LocalBackend::Options options;
    options.credential = Credential;
    options.assetsDir = (Platform::SourceAssetsDir().parent_path() / "tests/data/backend-contract").string();
    // The clock stands still, so the dates in the literals can be exact. Dates that differ by a
    // microsecond, as between "water", "fire" and "steam", therefore don't come from time passing.
    options.now = [] { return *Platform::DateTime::Parse("2024-05-05T12:00:00Z"); };
    Local::LocalBackend backend(options);
    // The port and the base address are asked for only once the server has been started.
    backend.Start();
    httplib::Client client("127.0.0.1", backend.Port());
    Speak(client);
    for (const auto& exchange : Exchanges()) {
        SCOPED_TRACE(exchange.name);
        // The method is a C string, so it is wrapped in std::string; a bare == would compare
        // addresses instead of text.
        const auto result = std::string(exchange.method) == "GET"
                                ? client.Get(exchange.path)
                                : client.Post(exchange.path, exchange.body, "application/json");
        // An empty result means that no response came at all, and reading it would be undefined.
        // Statuses such as 404 do arrive as results and are compared below. The assertion ends the
        // test, so later rows don't run against a broken session.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, exchange.status) << result->body;
        // With exceptions turned off, malformed JSON gives a discarded value, and the assertion
        // can then show the raw body.
        const json answer = json::parse(result->body, nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << result->body;
        std::vector<std::string> faults;
        // Not partial: the backend has to send every member of the literal and nothing beyond it.
        Compare(Literal(exchange, backend.BaseUrl()), answer, "answer", false, faults);
        EXPECT_TRUE(faults.empty()) << Faults(faults);
    }
}

// One pairing of an answer with a client record that reads it. It is the parameter of
// ClientRecordContract.
struct RecordCase {
    std::string exchange;
    std::string record;
    ReadBack readBack;
    // Points into the static table of Exchanges and owns nothing.
    const Exchange* source;
};

// Flattens the table in its order. A row without records adds no case, so the catalogue's case has
// index 2, after those of the player and the public data; a row with two records adds two. The
// loop must take each row by reference, or the stored pointer would refer to a copy that is gone
// after the iteration.
std::vector<RecordCase> RecordCases() {
    std::vector<RecordCase> cases;
    for (const auto& exchange : Exchanges())
        for (const auto& [record, readBack] : exchange.records)
            cases.push_back({exchange.name, record, readBack, &exchange});
    return cases;
}

// GoogleTest finds this through the parameter's namespace, so it must stay beside RecordCase.
// Failures then name the case as, for example, "ErrorDto of the refusal answer" instead of dumping
// its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.record << " of the " << c.exchange << " answer";
}

// Carries no state; it exists so that each pairing runs and fails as a separate test.
class ClientRecordContract : public ::testing::TestWithParam<RecordCase> {};

// Needs no server: the literal itself is read into the record, written out and compared with what
// went in. With the first test this ties both sides together, since the backend must produce the
// literal and the client must understand it.
TEST_P(ClientRecordContract, ReadsTheLiteralAnswerIntoTheSameValues) {
    const RecordCase& c = GetParam();
    // The address only has to be the same on both sides of the comparison, so a fixed one does.
    const json literal = WithoutWildcards(Literal(*c.source, "http://backend.test/"));
    std::string error;
    const std::string written = c.readBack(literal.dump(), error);
    // Must come before the parse below: after a failed read `written` is empty, and parsing an
    // empty text throws, which would hide the reader's own message.
    ASSERT_TRUE(error.empty()) << error;
    std::vector<std::string> faults;
    // Partial, because the record may ignore members of the answer. The reverse is still caught: a
    // member that the record writes under a name unknown to the literal is a fault, and so is a
    // changed value.
    Compare(literal, json::parse(written), c.record, true, faults);
    EXPECT_TRUE(faults.empty()) << Faults(faults);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, ClientRecordContract, ::testing::ValuesIn(RecordCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             // The index keeps the names unique, which GoogleTest requires.
                             // ErrorDto reads three answers, so its cases are ErrorDto_17,
                             // ErrorDto_18 and ErrorDto_19. A row with records added earlier in
                             // the table shifts these numbers.
                             return info.param.record + "_" + std::to_string(info.index);
                         });

} // namespace

// A combination the player cannot pay for: "lack_of_energy", which the client reads as its energy
// error; nothing is spent and no element is given.
TEST(BackendContract, ACombinationWithoutEnergyIsRefusedWithLackOfEnergy) {
    Local::LocalBackend::Options options;
    options.credential = Credential;
    options.assetsDir = (Platform::SourceAssetsDir().parent_path() / "tests/data/backend-contract").string();
    Local::LocalBackend backend(options);
    backend.Start();
    httplib::Client client("127.0.0.1", backend.Port());
    Speak(client);
    // This request creates the player, so that the change below has a record to work on.
    ASSERT_TRUE(client.Post("/user/u1", "", "application/json"));
    // One unit is a single unit short of the merge cost of 2 that the player's answer states for
    // this same data, which makes it the closest amount that must be refused.
    ASSERT_TRUE(
        backend.ModifyPlayer("u1", [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 1; }));
    const auto result =
        client.Post("/merge", R"({"user_id":"u1","elements":["water","fire"]})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 400);
    std::vector<std::string> faults;
    // The message is compared too, and an additional member in the refusal would fail, since the
    // comparison isn't partial.
    Compare(json::parse(R"({"detail": {"status": "lack_of_energy", "message": "Not enough energy"}})"),
            json::parse(result->body), "answer", false, faults);
    EXPECT_TRUE(faults.empty()) << Faults(faults);
    int energy = 0;
    bool owned = false;
    // Used here only to look at the stored record: the callback copies values out and changes
    // nothing.
    backend.ModifyPlayer("u1", [&](nlohmann::ordered_json& p) {
        energy = p["energy"]["current_energy"];
        // Searches the whole record as text, so "steam" would be noticed wherever it had been
        // stored, not just in one list.
        owned = p.dump().find("steam") != std::string::npos;
    });
    // Also shows that the callback ran, since `energy` starts at 0. The check of `owned` alone
    // would pass without it.
    EXPECT_EQ(energy, 1);
    EXPECT_FALSE(owned);
}
