/*
 * Checks how a player record from the backend becomes the game's user model. Each test takes one
 * complete JSON record, changes the part it is about and converts it in two stages, first to the
 * wire types and then to the model. Much of the work is in the differences between parts: some may
 * be absent while others fail the whole conversion, and dates follow three separate rules. Update
 * dates must be valid and count as local time without an offset, while the acceptance date and the
 * infinite energy expiry turn unreadable text into "no date".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/User/Model/User.h"
#include "support/LocalZone.h"

using namespace Platform;

namespace {

// A complete player record; each test changes what it is about.
Json::Value FullRecord() {
    // Built anew on each call, so tests can alter their copy freely. The rarities are written in
    // mixed case, and the common count of 99 disagrees with the 10 - 2 - 1 = 7 that the other
    // counts give, so a copied value can be told from a computed one.
    return Json::Value::parse(R"({
        "user_id": "player-1",
        "user_data": {"name": "Ann", "anonymous": false, "profile_avatar_element": "Fire",
                      "profile_fixed_elements": ["Fire", "Steam"], "profile_fixed_rarity": ["rare", "Divine"],
                      "profile_fixed_first_ever": [true, false], "title": ["Lava"],
                      "terms_of_service_accept_date": "2024-05-05 12:30:45.123456+00:00",
                      "data": {"medals": [1, 2]}},
        "revenue_data": {"ads_revenue": 1.5, "in_app_revenue": 2.25, "no_ads": true, "paying": true, "data": null},
        "achievements": [{"achievement_type": "event", "identifier": "first_merge"}],
        "user_progress": {"experience": 40, "level": 3, "next_level_experience": 100,
                          "update_date": "2024-05-05T10:00:00Z"},
        "rewards_to_collect": [
            {"reward_source": "level_up", "reward_id": "level_up_3",
             "skus": [{"sku_id": "s1", "sku_type": "gold", "amount": 50, "metadata": null}], "many_collects": false},
            {"reward_source": "mystery", "reward_id": "x",
             "skus": [{"sku_id": "s2", "sku_type": "future_kind", "amount": 1, "metadata": {"a": {"b": [1]}}}],
             "many_collects": true}],
        "energy": {"current_energy": 7, "duplicate_merge_cost": 2, "energy_per_ad": 5, "nothing_merge_cost": 3,
                   "merge_cost": 1, "max_renewable_energy": 30, "refreshment_cooldown_sec": 600,
                   "refreshment_energy": 4, "update_date": "2024-05-05T10:00:00+02:00",
                   "infinite_energy_expiration_date": "2024-06-01T08:00:00", "infinite_energy_forever": false},
        "user_stats": {"invented_elements": 1, "number_of_created_elements": 2, "number_of_elements": 10,
                       "number_of_merges": 20, "number_of_common_elements": 99, "number_of_rare_elements": 2,
                       "number_of_epic_elements": 1, "number_of_legendary_elements": 0,
                       "number_of_divine_elements": 0},
        "gold_info": {"gold_amount": 120},
        "user_settings": {"number_of_slots": 3},
        "user_hints": {"unlocked_hints": [
            {"elem_name": "Steam", "parents": ["Fire", "Water"], "image_path": "p", "rarity": "Rare",
             "hint_source": "blueprint", "parents_non_common_rarity": {"Fire": "EPIC"},
             "parents_image_paths": {"Fire": "f.png"}},
            {"elem_name": "Mud", "parents": ["Earth", "Water"], "rarity": "common", "hint_source": "hint"}]},
        "hint_charge_info": {"hint_charge_amount": 2, "unlock_hint_cost": 1, "unlock_hint_gold_cost": 10},
        "cur_week_stats": {"week_id": "w2", "user_id": "player-1",
                           "weekly_user_stats": {"invented_elements": 1, "number_of_created_elements": 2,
                                                 "number_of_merges": 3}},
        "prev_week_stats": null,
        "blueprint_charge_info": {"blueprint_charge_amount": 1, "blueprint_cost": 5}
    })");
}

UserDto Read(const Json::Value& json) {
    return Json::FromValue<UserDto>(json);
}

// Exceptions from both stages come out here, so the tests that expect a throw don't show which
// stage refused the record.
User Convert(const Json::Value& json) {
    return User::FromDto(Read(json));
}

} // namespace

TEST(User, FromDtoMapsEveryPart) {
    const User user = Convert(FullRecord());
    EXPECT_EQ(user.Id, "player-1");
    ASSERT_TRUE(user.UserData);
    EXPECT_EQ(user.UserData->Name, "Ann");
    EXPECT_EQ(user.UserData->ProfileFixedElements, (std::vector<std::string>{"Fire", "Steam"}));
    EXPECT_EQ(user.UserData->ProfileFixedFirstEver, (std::vector<bool>{true, false}));
    // The record has "rare" and "Divine": case makes no difference.
    EXPECT_EQ(user.UserData->ProfileFixedRarity,
              (std::vector<ElementRarity>{ElementRarity::Rare, ElementRarity::Divine}));
    EXPECT_EQ(user.UserData->Data["medals"][1], 2);
    EXPECT_TRUE(user.UserRevenueData.NoAds);
    EXPECT_DOUBLE_EQ(user.UserRevenueData.InAppRevenue, 2.25);
    ASSERT_EQ(user.Achievements.size(), 1u);
    EXPECT_EQ(user.Achievements[0].Identifier, "first_merge");
    EXPECT_EQ(user.UserProgress.Level, 3);

    // The wire record orders the energy members differently; each still lands on its own meaning.
    const UserEnergy& energy = user.UserEnergy;
    EXPECT_EQ(energy.CurrentEnergy, 7);
    EXPECT_EQ(energy.MaxRenewableEnergy, 30);
    EXPECT_EQ(energy.MergeCost, 1);
    EXPECT_EQ(energy.DuplicateCost, 2);
    EXPECT_EQ(energy.NothingCost, 3);
    EXPECT_EQ(energy.RefreshmentCooldownSec, 600);
    EXPECT_EQ(energy.RefreshmentEnergy, 4);
    EXPECT_EQ(energy.EnergyPerAd, 5);
    // The last argument is the offset in minutes, 120 for the text's +02:00: the date keeps the
    // offset it was written with.
    EXPECT_TRUE(energy.UpdateDate.IdenticalTo(*DateTime::FromParts(2024, 5, 5, 10, 0, 0, {}, 120)));
    EXPECT_TRUE(energy.InfinityEnergyExpirationDate.IdenticalTo(*DateTime::FromParts(2024, 6, 1, 8)));

    EXPECT_EQ(user.UserGoldInfo.GoldAmount, 120);
    EXPECT_EQ(user.UserSettings.NumberOfSlots, 3);
    EXPECT_EQ(user.HintChargeInfo.UnlockHintGoldCost, 10);
    EXPECT_EQ(user.BlueprintChargeInfo.BlueprintCost, 5);
    ASSERT_TRUE(user.CurrentWeeklyStat);
    // The weekly stats keep their wire type, hence the different style of member names.
    EXPECT_EQ(user.CurrentWeeklyStat->weekly_user_stats->number_of_merges, 3);
    // A null in the record gives an empty optional, the same as a missing part does.
    EXPECT_FALSE(user.PrevWeeklyStat);
}

TEST(User, RewardsToCollectPassThroughUntouched) {
    const Json::Value json = FullRecord();
    const User user = Convert(json);
    ASSERT_TRUE(user.RewardsToCollect);
    // Converts the rewards back to JSON and compares them whole, so a dropped field or a changed
    // order would show.
    EXPECT_EQ(Json::ToValue(*user.RewardsToCollect), json["rewards_to_collect"])
        << "order, unknown kinds and nested metadata are kept";
}

TEST(User, OptionalPartsMayBeAbsentButRequiredOnesFailTheConversion) {
    Json::Value json = FullRecord();
    json.erase("user_data");
    json.erase("rewards_to_collect");
    json.erase("cur_week_stats");
    // Reaching the checks below is part of the test: none of the three missing parts may throw.
    const User user = Convert(json);
    EXPECT_FALSE(user.UserData);
    EXPECT_FALSE(user.RewardsToCollect);
    EXPECT_FALSE(user.CurrentWeeklyStat);

    for (const char* member :
         {"achievements", "user_progress", "energy", "user_stats", "gold_info", "revenue_data",
          "user_settings", "user_hints", "hint_charge_info", "blueprint_charge_info"}) {
        // A new record for each member, so exactly one required part is missing at a time and each
        // is shown to be required by itself.
        Json::Value partial = FullRecord();
        partial[member] = nullptr;
        EXPECT_THROW(Convert(partial), std::runtime_error) << member;
    }
}

// One bad update date is enough to refuse the record: plain words, null, an impossible month and
// an empty text all throw, and no default date takes their place.
TEST(User, StrictDatesFailTheWholeRecord) {
    struct Case {
        const char* part;
        Json::Value date;
    };
    const std::vector<Case> cases = {{"energy", "not a date"},
                                     {"energy", nullptr},
                                     {"user_progress", "2024-13-45"},
                                     {"user_progress", ""}};
    for (const auto& c : cases) {
        Json::Value json = FullRecord();
        json[c.part]["update_date"] = c.date;
        EXPECT_THROW(Convert(json), std::runtime_error) << c.part << " " << c.date.dump();
    }
    Json::Value json = FullRecord();
    // Takes the rarity from the second hint, "Mud". This gives a different exception from a bad
    // date: std::invalid_argument is a logic_error and not a runtime_error, so a handler for one
    // doesn't catch the other.
    json["user_hints"]["unlocked_hints"][1].erase("rarity");
    EXPECT_THROW(Convert(json), std::invalid_argument) << "a hint without its rarity";
}

TEST(User, StrictDateWithoutOffsetIsLocalTime) {
    const TestSupport::LocalZone zone; // +02:00 in May, +01:00 in January
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The offset belongs to the date in the text, not to the day of the run: 10:00 in May gets 120
    // minutes and 10:00 in January gets 60.
    for (const Case& c : {Case{"2024-05-05 10:00:00", *DateTime::FromParts(2024, 5, 5, 10, 0, 0, {}, 120)},
                          Case{"2024-01-05 10:00:00", *DateTime::FromParts(2024, 1, 5, 10, 0, 0, {}, 60)}}) {
        Json::Value json = FullRecord();
        json["user_progress"]["update_date"] = c.text;
        const DateTime date = Convert(json).UserProgress.UpdateDate;
        EXPECT_TRUE(date.IdenticalTo(c.expected)) << c.text << " gave " << date.ToIsoString();
    }
}

TEST(User, TermsDateIsLenient) {
    // The acceptance date marks "never" by the minimum date with an explicit offset of 0, unlike
    // the infinite energy expiry, whose empty value has no offset set.
    const DateTime never = DateTime::MinValue().WithOffset(0);
    struct Case {
        Json::Value text;
        DateTime expected;
    };
    // The first three can't be read and give `never` without throwing. In the last, .123456 s is
    // 1234560 ticks of 100 ns, so the fraction survives in full.
    const std::vector<Case> cases = {
        {nullptr, never},
        {"", never},
        {"yesterday", never},
        {"2024-05-05T12:30:45Z", *DateTime::FromParts(2024, 5, 5, 12, 30, 45, {}, 0)},
        {"2024-05-05 12:30:45.123456+00:00", *DateTime::FromParts(2024, 5, 5, 12, 30, 45, Ticks{1234560}, 0)},
    };
    for (const auto& c : cases) {
        Json::Value json = FullRecord();
        json["user_data"]["terms_of_service_accept_date"] = c.text;
        const DateTime got = Convert(json).UserData->TermsOfServiceAcceptDate;
        EXPECT_TRUE(got.IdenticalTo(c.expected)) << c.text.dump() << " gave " << got.ToIsoString();
    }
}

TEST(User, InfiniteEnergyExpiryKeepsItsInstantAndWithoutATimeMeansNone) {
    // Away from UTC, so an expiry moved to local wall time would read two hours late.
    const TestSupport::LocalZone zone;
    const DateTime none = DateTime::MinValue();
    // Every readable case below names this instant: 10:00 less +02:00 is 08:00, and 03:30 plus
    // 04:30 is 08:00. A text without an offset is taken as UTC here, where an update date would be
    // taken as local time.
    const DateTime eightUtc = *DateTime::FromParts(2024, 6, 1, 8);
    struct Case {
        Json::Value text;
        DateTime expected;
    };
    const std::vector<Case> cases = {
        {nullptr, none},
        {"", none},
        {"soon", none},
        {"2024-06-01 08:00:00", eightUtc},
        {"2024-06-01T08:00:00Z", eightUtc},
        {"2024-06-01T10:00:00+02:00", eightUtc},
        {"2024-06-01T03:30:00-04:30", eightUtc},
    };
    for (const auto& c : cases) {
        Json::Value json = FullRecord();
        json["energy"]["infinite_energy_expiration_date"] = c.text;
        const DateTime got = Convert(json).UserEnergy.InfinityEnergyExpirationDate;
        EXPECT_TRUE(got.IdenticalTo(c.expected)) << c.text.dump() << " gave " << got.ToIsoString();
        // An upper bound of 100 years of 365 days from now: unreadable text must never turn into a
        // date so far off that the energy would not run out.
        EXPECT_LT(got, DateTime::UtcNow() + Ticks{std::chrono::hours(24 * 365 * 100)})
            << "never endless energy by accident";
    }
}

TEST(UserStats, CommonCountIsTheTotalLessTheRarerCounts) {
    struct Case {
        int total, rare, epic, legendary, divine, expected;
    };
    // Total less the four rarer counts: 10 - 2 - 1 = 7 and 5 - 4 = 1. With 10 - 12 the result is
    // -2; it is not held at zero.
    const std::vector<Case> cases = {{10, 2, 1, 0, 0, 7}, {10, 12, 0, 0, 0, -2}, {5, 1, 1, 1, 1, 1}};
    for (const auto& c : cases) {
        UserStatsDto dto;
        dto.number_of_elements = c.total;
        // Differs from every expected result, so the test fails if the wire's own common count is
        // used.
        dto.number_of_common_elements = 99;
        dto.number_of_rare_elements = c.rare;
        dto.number_of_epic_elements = c.epic;
        dto.number_of_legendary_elements = c.legendary;
        dto.number_of_divine_elements = c.divine;
        EXPECT_EQ(UserStats::FromDto(dto).NumberOfCommonElements, c.expected) << c.total << "/" << c.rare;
    }
}

TEST(TipModel, ParentRaritiesParsedWithoutRegardToCaseAndCommonWhenUnlisted) {
    const User user = Convert(FullRecord());
    ASSERT_EQ(user.UserTip.TipModels.size(), 2u);
    const TipModel& blueprint = user.UserTip.TipModels[0];
    EXPECT_EQ(blueprint.Source, TipModel::BlueprintSource);
    EXPECT_EQ(blueprint.Rarity, ElementRarity::Rare);
    // Listed as "EPIC" in the record.
    EXPECT_EQ(blueprint.GetParentRarity("Fire"), ElementRarity::Epic);
    // Water is a parent of this recipe but has no entry among the parents' rarities, and that
    // reads as common.
    EXPECT_EQ(blueprint.GetParentRarity("Water"), ElementRarity::Common);
    ASSERT_TRUE(blueprint.ParentsImagePaths);
    EXPECT_EQ(blueprint.ParentsImagePaths->at("Fire"), "f.png");

    const TipModel& hint = user.UserTip.TipModels[1];
    EXPECT_EQ(hint.Source, TipModel::HintSource);
    // The second hint has neither map in the record. Missing rarities become an empty map, while
    // missing image paths stay an empty optional, so callers must test the latter before using it.
    EXPECT_TRUE(hint.ParentsRarities.empty());
    EXPECT_FALSE(hint.ParentsImagePaths);
    EXPECT_EQ(hint.GetParentRarity("Earth"), ElementRarity::Common);
}

TEST(UserData, AbsentRarityListStaysAbsent) {
    UserDataDto dto;
    dto.name = "Bo";
    const auto data = UserData::FromDto(dto);
    ASSERT_TRUE(data);
    // The two lists differ when they are missing: the rarities stay an empty optional, while the
    // elements become an empty list that can be looped over without a test.
    EXPECT_FALSE(data->ProfileFixedRarity) << "absent, not an empty list";
    EXPECT_TRUE(data->ProfileFixedElements.empty());
    // No data in gives no data out, which is how a record without "user_data" passes.
    EXPECT_FALSE(UserData::FromDto(std::nullopt));
}
