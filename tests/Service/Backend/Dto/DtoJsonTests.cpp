/*
 * Fixes the JSON form of the backend records: which members are written, in what order, and how
 * incomplete or odd answers are read. The round trips read a text into a record, write it again
 * and compare that with the same text put into compact form by the generic parser. The other tests
 * compare literal text or single members, covering unset, absent, unknown, differently cased and
 * wrongly typed ones. Everything here works on text and records, with no service or transport
 * involved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/HintDto.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"
#include "support/LogCapture.h"

namespace Json = Platform::Json;

namespace {

// The compact text of a document, members in the order written.
std::string Canonical(const std::string& text) {
    // Parsed as a plain document without any record type, so the expected text owes nothing to the
    // records under test. White space goes, while order and nulls stay.
    const auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed) << parsed.Error();
    // After a failed parse there is no document to write. The empty text lets the test go on with
    // the failure already reported.
    return parsed ? Json::Dump(*parsed) : "";
}

// Reads the text as T and writes it back. What T does not know, or writes in another order, shows
// up as a difference from Canonical. A failed read is reported and gives an empty text, so the
// comparison in the caller fails as well.
template <class T> std::string ReadAndWrite(const std::string& text) {
    const auto read = Json::Read<T>(text);
    EXPECT_TRUE(read) << read.Error();
    return read ? Json::Write(*read) : "";
}

// The members must stand in the order in which the records declare them and none may be left out,
// because the result is compared as text. The dates come in several forms, with a blank or a T, a
// fraction, a Z, an offset or nothing at all, and each must come back as it was given. This text
// is also put whole into the merge answer below, so it has to remain one complete JSON object.
const char* const FullUser = R"({
  "user_id": "u1",
  "user_data": {"name": "Ann", "facebook_id": null, "anonymous": true,
    "terms_of_service_accept_date": "2024-05-05 12:30:45.123456", "terms_of_service_version": "2",
    "profile_avatar_element": "Fire", "profile_fixed_elements": ["Fire", "Steam"],
    "profile_fixed_rarity": ["common", "rare"], "profile_fixed_first_ever": [false, true],
    "title": ["Salt & Pepper"], "data": {"medals": [{"id": "m1", "nested": {"x": null}}]}},
  "revenue_data": {"ads_revenue": 0.25, "in_app_revenue": 4.99, "no_ads": false, "paying": true, "data": null},
  "achievements": [{"achievement_type": "progress", "identifier": "elements_10"}],
  "user_progress": {"experience": 40, "level": 2, "next_level_experience": 100,
    "update_date": "2024-05-05T12:30:45Z"},
  "rewards_to_collect": [{"reward_source": "level_up", "reward_id": "level_up_2",
    "skus": [{"sku_id": "s1", "sku_type": "gold", "amount": 50, "metadata": {"rarity": "rare"}}],
    "many_collects": false}],
  "energy": {"current_energy": 97, "duplicate_merge_cost": 1, "energy_per_ad": 10, "nothing_merge_cost": 1,
    "merge_cost": 2, "max_renewable_energy": 100, "refreshment_cooldown_sec": 180, "refreshment_energy": 1,
    "update_date": "2024-05-05T12:30:45+00:00", "infinite_energy_expiration_date": "",
    "infinite_energy_forever": false},
  "user_stats": {"invented_elements": 1, "number_of_created_elements": 3, "number_of_elements": 7,
    "number_of_merges": 12, "number_of_common_elements": 99, "number_of_rare_elements": 2,
    "number_of_epic_elements": 1, "number_of_legendary_elements": 0, "number_of_divine_elements": 0},
  "gold_info": {"gold_amount": 120},
  "user_settings": {"number_of_slots": 2},
  "user_hints": {"unlocked_hints": [{"elem_name": "Steam", "parents": ["Water", "Fire"], "image_path": "",
    "rarity": "rare", "hint_source": "hint", "parents_non_common_rarity": {"Water": "EPIC"},
    "parents_image_paths": null}]},
  "hint_charge_info": {"hint_charge_amount": 3, "unlock_hint_cost": 1, "unlock_hint_gold_cost": 20},
  "cur_week_stats": {"week_id": "2024-18", "user_id": "u1",
    "weekly_user_stats": {"invented_elements": 0, "number_of_created_elements": 2, "number_of_merges": 5}},
  "prev_week_stats": null,
  "blueprint_charge_info": {"blueprint_charge_amount": 0, "blueprint_cost": 30}
})";

TEST(DtoJson, RoundTripsRecordsMemberForMemberInDeclarationOrder) {
    struct Case {
        const char* record;
        // May be laid out freely, since Canonical removes the spacing. It has to name every member
        // of the record, though: an omitted one would be written as null, false or zero and make
        // the texts differ.
        std::string json;
        // ReadAndWrite has the same signature for every record type, so this one function type
        // lets a single table cover them all.
        std::function<std::string(const std::string&)> readAndWrite;
    };
    // Number forms count too: price_in_gold is a fraction and has to come back as 0.0, while count
    // stays 1. Parents come in two shapes: hints list each parent by itself, as in
    // ["Water","Fire"], while the element records hold a whole pair in one string, as in
    // ["Water,Fire"].
    const Case cases[] = {
        {"ErrorDto", R"({"detail":{"status":"lack_of_energy","message":"Not enough energy"}})",
         ReadAndWrite<ErrorDto>},
        {"UserDto", FullUser, ReadAndWrite<UserDto>},
        {"MergeResponseDto",
         std::string(R"({"element":{"elem_name":"Steam","categories":["Nature"],"image_version":1,)"
                     R"("image_path":"http://x/Steam.png","rarity":"rare","discovered_by_this_user":true,)"
                     R"("update_date":"2024-05-05T12:30:45.5+00:00"},"is_new_element_for_user":true,)"
                     R"("is_new_global_element":false,"nothing":false,"user":)") +
             FullUser +
             R"(,"unlocked_achievements":[{"achievement_type":"progress","title":"Ten","identifier":"e10",)"
             R"("description":"d","priority":1,"achievement_reward":null,)"
             R"("achievement_image":{"image":"i","image_version":"3"}}],"openai_error":{"is_error":false}})",
         ReadAndWrite<MergeResponseDto>},
        {"CommonConfigDto",
         R"({"achievements":[],"levels_table":[{"level":2,"next_level_experience":100,"total_experience":50,)"
         R"("reward":{"reward_source":"level_up","reward_id":"level_up_2","skus":[],"many_collects":false}}],)"
         R"("categories":[{"category":"Water","category_image":"w.png","image_version":1}],)"
         R"("global_stats":{"elements_total":12001,"rare_total":5,"epic_total":4,"legendary_total":3,)"
         R"("divine_total":2},"image_template_small":"http://x/{elem_name}_s.png",)"
         R"("elements_hint_cost":{"default_blueprint_price":30,"default_hint_price":1,"gold_hint_multiplier":20,)"
         R"("custom_blueprint_prices":{"Ice Cream":50},"custom_hint_prices":null}})",
         ReadAndWrite<CommonConfigDto>},
        {"CollectResponseDto",
         R"({"user_id":"u1","collected":[],"user":null,"errors":[{"error":"not_found","reward":null}],)"
         R"("new_elements":null})",
         ReadAndWrite<CollectResponseDto>},
        {"AddSignedRewardResponse",
         R"({"user_id":"u1","user":null,"detail":{"status":"invalid_reward","message":null}})",
         ReadAndWrite<AddSignedRewardResponse>},
        {"CatalogResponseDto",
         R"({"products":[{"product":{"product_id":"gold_100","title":"Gold","description":"d",)"
         R"("detailed_description":null,"category":"gold","original_price":1.99,"current_price":0.99,)"
         R"("skus":[{"sku_id":null,"sku_type":"gold","amount":100,"metadata":null}],"consumable":true,)"
         R"("currency":"USD","permanent_offer":false,"price_in_gold":0.0,"order_in_shop_tab":1,)"
         R"("visible_in_shop":true},"count":1}]})",
         ReadAndWrite<CatalogResponseDto>},
        {"UnlockHintResponseDto",
         R"({"user_hints":{"unlocked_hints":null},"unlocked_hint":{"elem_name":"Steam","parents":["Water","Fire"],)"
         R"("image_path":null,"rarity":null,"hint_source":"hint","parents_non_common_rarity":{},)"
         R"("parents_image_paths":{"Water":"w.png"}},"user":null})",
         ReadAndWrite<UnlockHintResponseDto>},
        {"DetailedElementResponseDto",
         R"({"elem_name":"Steam","parents":["Water,Fire"],"number_of_different_combinations":2,)"
         R"("large_image_path":"","range_of_users_with_element":{"from_val":10,"to_val":100}})",
         ReadAndWrite<DetailedElementResponseDto>},
        {"ElementExtendedDto",
         R"({"elem_name":"Steam","categories":null,"image_version":0,"image_path":null,"rarity":null,)"
         R"("discovered_by_this_user":false,"update_date":null,"description":"hot","parents":["Water,Fire"],)"
         R"("origin":"merged","discovered_by":"u2"})",
         ReadAndWrite<ElementExtendedDto>},
        {"LastInventedElementsResponseDto",
         R"({"last_invented_elements":[{"element":null,"invention_date":"2024-05-05T12:30:45+02:00",)"
         R"("user_id":"u2"}]})",
         ReadAndWrite<LastInventedElementsResponseDto>},
    };
    for (const auto& c : cases) {
        // Adds the record's name to any failure in this pass, including those reported inside the
        // two helpers.
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.readAndWrite(c.json), Canonical(c.json));
    }
}

// Unset members are written out, not left away: null for texts, lists and nested records, false
// for flags and zero for numbers.
TEST(DtoJson, WritesEveryUnsetMemberAsNullFalseOrZero) {
    MergeRequestDto withoutHint;
    withoutHint.user_id = "u1";
    withoutHint.elements = std::vector<std::string>{"Water", "Fire"};
    // A copy that differs in the hint alone, so any other difference between the two texts would
    // be a mistake in writing.
    MergeRequestDto withHint = withoutHint;
    // A hint with an empty name is still set, so it is written as an object and not as null.
    withHint.expected_element_from_hints = ExpectedElementDto{""};

    ModifyUserRequestAndResponseDto termsOnly;
    termsOnly.user_id = "u1";
    // user_data starts out empty and needs a record before its members can be set through ->.
    termsOnly.user_data = UserDataDto{};
    termsOnly.user_data->terms_of_service_accept_date = "2024-05-05 12:30:45.123456";

    RevenueDataDto adsOnly;
    // One amount is set and the other left alone: in_app_revenue is then written as 0.0, with its
    // decimal point, whereas the whole numbers of the energy record come out as 0.
    adsOnly.ads_revenue = 1.5;

    struct Case {
        const char* record;
        std::string written;
        const char* expected;
    };
    // The expected texts are compared as they stand, without Canonical, so they must be compact
    // and in declaration order. The rating is filled by position, in the order user_id, elem_name,
    // like, review; reordering those members in the record would change both this line and the
    // JSON.
    const Case cases[] = {
        {"merge without hint", Json::Write(withoutHint),
         R"({"user_id":"u1","elements":["Water","Fire"],"expected_element_from_hints":null})"},
        {"merge with empty hint", Json::Write(withHint),
         R"({"user_id":"u1","elements":["Water","Fire"],"expected_element_from_hints":{"elem_name":""}})"},
        {"terms only", Json::Write(termsOnly),
         R"({"user_id":"u1","user_data":{"name":null,"facebook_id":null,"anonymous":false,)"
         R"("terms_of_service_accept_date":"2024-05-05 12:30:45.123456","terms_of_service_version":null,)"
         R"("profile_avatar_element":null,"profile_fixed_elements":null,"profile_fixed_rarity":null,)"
         R"("profile_fixed_first_ever":null,"title":null,"data":null},"revenue_data":null})"},
        {"ads revenue only", Json::Write(adsOnly),
         R"({"ads_revenue":1.5,"in_app_revenue":0.0,"no_ads":false,"paying":false,"data":null})"},
        {"energy in wire order", Json::Write(UserEnergyDto{}),
         R"({"current_energy":0,"duplicate_merge_cost":0,"energy_per_ad":0,"nothing_merge_cost":0,"merge_cost":0,)"
         R"("max_renewable_energy":0,"refreshment_cooldown_sec":0,"refreshment_energy":0,"update_date":null,)"
         R"("infinite_energy_expiration_date":null,"infinite_energy_forever":false})"},
        {"rating", Json::Write(RateElementDto{"u1", "Ice Cream", true, ""}),
         R"({"user_id":"u1","elem_name":"Ice Cream","like":true,"review":""})"},
        {"collect request", Json::Write(CollectRequestDto{}), R"({"user_id":null,"to_collect":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(c.written, c.expected);
    }
}

TEST(DtoJson, ReadsAnswerMembersWithoutRegardToCaseAndIgnoresUnknownOnes) {
    // Names differ in case at the top level (USER_ID) and inside nested records (Current_Energy,
    // GOLD_AMOUNT). Unknown members also appear at both levels, a flag and a list, and neither may
    // make the read fail.
    const auto read = Json::Read<UserDto>(R"({"USER_ID":"u1","Energy":{"Current_Energy":5,"boost":true},)"
                                          R"("gold_info":{"GOLD_AMOUNT":7},"brand_new_member":[1,2,3]})");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->user_id, "u1");
    // Stops the test here if energy is missing, because the next line reads through it.
    ASSERT_TRUE(read->energy);
    EXPECT_EQ(read->energy->current_energy, 5);
    EXPECT_EQ(read->gold_info->gold_amount, 7);
    // Members the answer does not mention stay empty; no default record is made up for them.
    EXPECT_FALSE(read->user_data);
    EXPECT_FALSE(read->rewards_to_collect);
}

TEST(DtoJson, LeavesAbsentMembersEmpty) {
    // Even an empty object is a valid answer: no member is required for the read to succeed.
    // Writing it again shows the state of every member at once.
    const auto read = Json::Read<MergeResponseDto>("{}");
    ASSERT_TRUE(read);
    EXPECT_EQ(Json::Write(*read),
              R"({"element":null,"is_new_element_for_user":false,"is_new_global_element":false,)"
              R"("nothing":false,"user":null,"unlocked_achievements":null,"openai_error":null})");
}

TEST(DtoJson, SendsASignedRewardBackWithItsNestedMetadataAndOnlyItsFourMembers) {
    // The signature is not one of the record's members and is dropped on the way back. The sku has
    // no sku_id here, so one appears as null in the written text, while the metadata keeps its
    // nested pack and list as they were.
    const auto reward = Json::Read<RewardDto>(
        R"({"reward_source":"ads_energy","reward_id":"r1","signature":"abc","many_collects":true,)"
        R"("skus":[{"sku_type":"elements_pack","amount":3,"metadata":{"rarity":"epic","pack":{"names":["A","B"]}}}]})");
    ASSERT_TRUE(reward);
    // Filled by position: user id, reward, then true for dry_run, which is written last.
    AddSignedRewardRequest request{"u1", *reward, true};
    EXPECT_EQ(
        Json::Write(request),
        R"({"user_id":"u1","signed_reward":{"reward_source":"ads_energy","reward_id":"r1","skus":[{"sku_id":null,)"
        R"("sku_type":"elements_pack","amount":3,"metadata":{"rarity":"epic","pack":{"names":["A","B"]}}}],)"
        R"("many_collects":true},"dry_run":true})");
}

// A wrong type costs only the member it stands in. The read as a whole still succeeds, and members
// both before and after the bad ones keep their values.
TEST(DtoJson, KeepsTheRestOfAnAnswerWhenOneMemberHasTheWrongType) {
    // Has to exist before the read, since the messages checked at the end are logged while
    // reading.
    TestSupport::LogCapture log;
    // "one" is text where a number belongs, and "soon" is text that cannot be read as a date.
    const auto read = Json::Read<ElementDto>(
        R"({"elem_name":"Steam","image_version":"one","update_date":"soon","rarity":"rare"})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->elem_name, "Steam");
    EXPECT_EQ(read->rarity, "rare");
    // The two bad members end up as if they had been absent: zero for the number and empty for the
    // date.
    EXPECT_EQ(read->image_version, 0);
    EXPECT_FALSE(read->update_date);
    // Each dropped member must be named in the log, since the result alone cannot tell a wrong
    // value from an absent one.
    EXPECT_TRUE(log.Contains("image_version"));
    EXPECT_TRUE(log.Contains("update_date"));
}

} // namespace
