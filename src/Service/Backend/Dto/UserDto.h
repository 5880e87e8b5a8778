/*
 * Builds the player record from small parts, each with its own Fields template that pairs JSON
 * keys with members. UserDto gathers them as optionals, so an answer may fill some parts and leave
 * others null. Several parts are used again elsewhere: player data and statistics in the public
 * data answer and in leaderboards, tips in the hint unlock answer, and player and revenue data in
 * the modification body. Inside a part, numbers and flags are plain values starting at 0 or false,
 * so only the texts, lists, maps and nested records can show that something is missing.
 */
#pragma once
// The player record and its parts, as the backend sends them; also another player's public data and the
// body of a profile or revenue modification.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/RewardDto.h"

// Sent with only the members to change set; the others go out as null, false or 0.
struct UserDataDto {
    std::optional<std::string> name;
    std::optional<std::string> facebook_id;
    // Not optional, so it cannot be left unsaid in a modification: unless it is set, false goes
    // out.
    bool anonymous = false;
    // For example "2024-03-05 07:08:09.000000": two digits for each part, six for the fraction,
    // and no zone mark.
    std::optional<std::string> terms_of_service_accept_date; // UTC, "yyyy-MM-dd HH:mm:ss.ffffff"
    std::optional<std::string> terms_of_service_version;
    std::optional<std::string> profile_avatar_element;
    // This list and the two below are separate, and nothing here keeps their lengths equal. Check
    // the sizes before reading all three at the same index.
    std::optional<std::vector<std::string>> profile_fixed_elements;
    std::optional<std::vector<std::string>> profile_fixed_rarity;
    // std::vector<bool> packs its values and its operator[] returns a proxy, so a bool& cannot
    // bind to an item and auto does not make a plain bool.
    std::optional<std::vector<bool>> profile_fixed_first_ever;
    // A list despite its singular name; the JSON key is singular as well.
    std::optional<std::vector<std::string>> title;
    // Raw JSON with no fixed members, so check its shape before reading inside.
    Platform::Json::Value data;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("facebook_id", self.facebook_id);
        field("anonymous", self.anonymous);
        field("terms_of_service_accept_date", self.terms_of_service_accept_date);
        field("terms_of_service_version", self.terms_of_service_version);
        field("profile_avatar_element", self.profile_avatar_element);
        field("profile_fixed_elements", self.profile_fixed_elements);
        field("profile_fixed_rarity", self.profile_fixed_rarity);
        field("profile_fixed_first_ever", self.profile_fixed_first_ever);
        field("title", self.title);
        field("data", self.data);
    }
};

// Takes part in modifications as well as answers. The numbers and flags have no empty state, so a
// body that sets only ads_revenue also holds in_app_revenue 0 and both flags false.
struct RevenueDataDto {
    double ads_revenue = 0;
    double in_app_revenue = 0;
    bool no_ads = false;
    bool paying = false;
    Platform::Json::Value data;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("ads_revenue", self.ads_revenue);
        field("in_app_revenue", self.in_app_revenue);
        field("no_ads", self.no_ads);
        field("paying", self.paying);
        field("data", self.data);
    }
};

// Just the type and identifier, the two keys AchievementDto also has. Title, picture and reward
// have to be found through the matching definition in the common configuration.
struct UserAchievementDto {
    std::optional<std::string> achievement_type;
    std::optional<std::string> identifier;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("achievement_type", self.achievement_type);
        field("identifier", self.identifier);
    }
};

// The player's own standing. LevelDto in the common configuration has a next_level_experience too,
// but there it describes a level of the table.
struct UserProgressDto {
    int experience = 0;
    int level = 0;
    int next_level_experience = 0;
    std::optional<std::string> update_date;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("experience", self.experience);
        field("level", self.level);
        field("next_level_experience", self.next_level_experience);
        field("update_date", self.update_date);
    }
};

// Holds the current balance together with the costs and refill settings, so one record has the
// numbers for an energy display. There are three merge costs, and they may differ: the plain one,
// one for a duplicate and one for a merge that gives nothing.
struct UserEnergyDto {
    int current_energy = 0;
    int duplicate_merge_cost = 0;
    int energy_per_ad = 0;
    int nothing_merge_cost = 0;
    int merge_cost = 0;
    int max_renewable_energy = 0;
    // In seconds: 90 is a minute and a half.
    int refreshment_cooldown_sec = 0;
    int refreshment_energy = 0;
    std::optional<std::string> update_date;
    // Since empty and null mean the same, has_value() is not a sufficient test; check that the
    // text is not empty before parsing it.
    std::optional<std::string> infinite_energy_expiration_date; // empty or null when there is none
    // Independent of the date above: with this true, a missing date does not mean that the energy
    // is limited.
    bool infinite_energy_forever = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("current_energy", self.current_energy);
        field("duplicate_merge_cost", self.duplicate_merge_cost);
        field("energy_per_ad", self.energy_per_ad);
        field("nothing_merge_cost", self.nothing_merge_cost);
        field("merge_cost", self.merge_cost);
        field("max_renewable_energy", self.max_renewable_energy);
        field("refreshment_cooldown_sec", self.refreshment_cooldown_sec);
        field("refreshment_energy", self.refreshment_energy);
        field("update_date", self.update_date);
        field("infinite_energy_expiration_date", self.infinite_energy_expiration_date);
        field("infinite_energy_forever", self.infinite_energy_forever);
    }
};

// Totals for the player. The weekly counters have a type of their own with three of the same keys,
// so take care which record a count comes from.
struct UserStatsDto {
    int invented_elements = 0;
    int number_of_created_elements = 0;
    int number_of_elements = 0;
    int number_of_merges = 0;
    // The five rarity counts are stored as sent; nothing here checks that they add up to
    // number_of_elements.
    int number_of_common_elements = 0;
    int number_of_rare_elements = 0;
    int number_of_epic_elements = 0;
    int number_of_legendary_elements = 0;
    int number_of_divine_elements = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("invented_elements", self.invented_elements);
        field("number_of_created_elements", self.number_of_created_elements);
        field("number_of_elements", self.number_of_elements);
        field("number_of_merges", self.number_of_merges);
        field("number_of_common_elements", self.number_of_common_elements);
        field("number_of_rare_elements", self.number_of_rare_elements);
        field("number_of_epic_elements", self.number_of_epic_elements);
        field("number_of_legendary_elements", self.number_of_legendary_elements);
        field("number_of_divine_elements", self.number_of_divine_elements);
    }
};

// A record around one number, so the JSON is {"gold_amount": 50} and not a bare 50. As an optional
// part of UserDto, it can also say that no balance was sent.
struct UserGoldInfoDto {
    int gold_amount = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("gold_amount", self.gold_amount);
    }
};

struct UserSettingsDto {
    int number_of_slots = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("number_of_slots", self.number_of_slots);
    }
};

// One unlocked hint or blueprint.
struct TipDto {
    std::optional<std::string> elem_name;
    // The names of the elements to combine for this one. The two maps below hold further facts by
    // name.
    std::optional<std::vector<std::string>> parents;
    std::optional<std::string> image_path;
    std::optional<std::string> rarity;
    // Tells the two kinds apart, since hints and blueprints share this record and can sit in one
    // list.
    std::optional<std::string> hint_source; // "hint" or "blueprint"
    // Look parents up with find in this map and the next. A parent may have no entry, and
    // operator[] would quietly add an empty text.
    std::optional<std::map<std::string, std::string>> parents_non_common_rarity;
    std::optional<std::map<std::string, std::string>> parents_image_paths;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elem_name", self.elem_name);
        field("parents", self.parents);
        field("image_path", self.image_path);
        field("rarity", self.rarity);
        field("hint_source", self.hint_source);
        field("parents_non_common_rarity", self.parents_non_common_rarity);
        field("parents_image_paths", self.parents_image_paths);
    }
};

// Wraps the list in an object, which gives two empty cases: the wrapper can be missing, or present
// with a null list.
struct UserTipDto {
    std::optional<std::vector<TipDto>> unlocked_hints;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("unlocked_hints", self.unlocked_hints);
    }
};

// Has two separate prices for unlocking a hint, one in unlock_hint_cost and one in gold, next to
// the number of charges held.
struct HintChargeInfoDto {
    int hint_charge_amount = 0;
    int unlock_hint_cost = 0;
    int unlock_hint_gold_cost = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("hint_charge_amount", self.hint_charge_amount);
        field("unlock_hint_cost", self.unlock_hint_cost);
        field("unlock_hint_gold_cost", self.unlock_hint_gold_cost);
    }
};

// The blueprint counterpart of the hint record, with no gold price member.
struct BlueprintChargeInfoDto {
    int blueprint_charge_amount = 0;
    int blueprint_cost = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("blueprint_charge_amount", self.blueprint_charge_amount);
        field("blueprint_cost", self.blueprint_cost);
    }
};

// A smaller set than UserStatsDto, with no totals by rarity. The keys match, but the types are
// unrelated and cannot be assigned to one another.
struct WeeklyUserStatsDto {
    int invented_elements = 0;
    int number_of_created_elements = 0;
    int number_of_merges = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("invented_elements", self.invented_elements);
        field("number_of_created_elements", self.number_of_created_elements);
        field("number_of_merges", self.number_of_merges);
    }
};

// Used for both the current and the previous week; week_id says which week the counters belong to,
// so compare it before showing them as current.
struct WeeklyStatDto {
    std::optional<std::string> week_id;
    std::optional<std::string> user_id;
    std::optional<WeeklyUserStatsDto> weekly_user_stats;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("week_id", self.week_id);
        field("user_id", self.user_id);
        field("weekly_user_stats", self.weekly_user_stats);
    }
};

// Every part is optional, so a null part means that it was not given, not that it is zero. With
// energy null the balance is unknown, while energy with current_energy 0 is an empty balance. Code
// that merges an answer into a stored player should therefore handle null parts on their own.
struct UserDto {
    std::optional<std::string> user_id;
    std::optional<UserDataDto> user_data;
    std::optional<RevenueDataDto> revenue_data;
    std::optional<std::vector<UserAchievementDto>> achievements;
    std::optional<UserProgressDto> user_progress;
    // The same element type as to_collect in CollectRequestDto, so pending rewards can be passed
    // on to a collection without conversion.
    std::optional<std::vector<RewardDto>> rewards_to_collect;
    std::optional<UserEnergyDto> energy;
    std::optional<UserStatsDto> user_stats;
    std::optional<UserGoldInfoDto> gold_info;
    std::optional<UserSettingsDto> user_settings;
    std::optional<UserTipDto> user_hints;
    std::optional<HintChargeInfoDto> hint_charge_info;
    std::optional<WeeklyStatDto> cur_week_stats;
    std::optional<WeeklyStatDto> prev_week_stats;
    std::optional<BlueprintChargeInfoDto> blueprint_charge_info;

    // Self is deduced, so a const record hands out const references for writing and a mutable one
    // can be filled. A part added above but not here is never visited and stays null.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("user_data", self.user_data);
        field("revenue_data", self.revenue_data);
        field("achievements", self.achievements);
        field("user_progress", self.user_progress);
        field("rewards_to_collect", self.rewards_to_collect);
        field("energy", self.energy);
        field("user_stats", self.user_stats);
        field("gold_info", self.gold_info);
        field("user_settings", self.user_settings);
        field("user_hints", self.user_hints);
        field("hint_charge_info", self.hint_charge_info);
        field("cur_week_stats", self.cur_week_stats);
        field("prev_week_stats", self.prev_week_stats);
        field("blueprint_charge_info", self.blueprint_charge_info);
    }
};

// Another player's public data.
struct GetUserDataResponse {
    std::optional<UserDataDto> user_data;
    // The same statistics type that UserDto keeps under user_stats. The key differs, so the two
    // records are not interchangeable as JSON.
    std::optional<UserStatsDto> user_ext_stats;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_data", self.user_data);
        field("user_ext_stats", self.user_ext_stats);
    }
};

// The body of a modification; the answer is a UserDto.
struct ModifyUserRequestAndResponseDto {
    // Says whose record is to be changed; it starts null, so the sender must fill it.
    std::optional<std::string> user_id;
    // Leave this or revenue_data null when that part is not being changed. A default-made record
    // is not the same as null, because its flags and numbers go out as false and 0.
    std::optional<UserDataDto> user_data;
    std::optional<RevenueDataDto> revenue_data;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("user_data", self.user_data);
        field("revenue_data", self.revenue_data);
    }
};
