/*
 * Models the answer of GetCommonConfig as one root record, CommonConfigDto, with a list or nested
 * record for each area. The parts are optional and independent, so a reader must test each before
 * use. Inside them the numbers are plain ints that start at 0, which makes a missing number look
 * like a real zero.
 */
#pragma once
// The common configuration every player shares: achievements, levels, categories, world totals, the
// small-picture address template and the hint and blueprint prices.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Backend/Dto/RewardDto.h"

struct LevelDto {
    int level = 0;
    int next_level_experience = 0;
    int total_experience = 0;
    // For level 5 the reward_id is "level_up_5".
    std::optional<RewardDto> reward; // reward_id "level_up_" followed by the level

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("level", self.level);
        field("next_level_experience", self.next_level_experience);
        field("total_experience", self.total_experience);
        field("reward", self.reward);
    }
};

struct CategoryDto {
    std::optional<std::string> category;
    std::optional<std::string> category_image;
    // An int here, while the achievement picture's version is text.
    int image_version = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("category", self.category);
        field("category_image", self.category_image);
        field("image_version", self.image_version);
    }
};

// World totals, not the player's: the player's own counts are in UserStatsDto.
struct GlobalStatsDto {
    int elements_total = 0;
    int rare_total = 0;
    int epic_total = 0;
    int legendary_total = 0;
    int divine_total = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elements_total", self.elements_total);
        field("rare_total", self.rare_total);
        field("epic_total", self.epic_total);
        field("legendary_total", self.legendary_total);
        field("divine_total", self.divine_total);
    }
};

// Holds a default price for blueprints and for hints, and next to each a map of custom prices.
struct ElementsHintCost {
    int default_blueprint_price = 0;
    int default_hint_price = 0;
    // Left at 0 it wipes out whatever it multiplies: a price of 3 would become 0.
    int gold_hint_multiplier = 0;
    // Test for null, then look up with find: operator[] on a std::map would add an unknown key
    // with price 0, which reads as free.
    std::optional<std::map<std::string, int>> custom_blueprint_prices;
    std::optional<std::map<std::string, int>> custom_hint_prices;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("default_blueprint_price", self.default_blueprint_price);
        field("default_hint_price", self.default_hint_price);
        field("gold_hint_multiplier", self.gold_hint_multiplier);
        field("custom_blueprint_prices", self.custom_blueprint_prices);
        field("custom_hint_prices", self.custom_hint_prices);
    }
};

struct CommonConfigDto {
    std::optional<std::vector<AchievementDto>> achievements;
    std::optional<std::vector<LevelDto>> levels_table;
    std::optional<std::vector<CategoryDto>> categories;
    std::optional<GlobalStatsDto> global_stats;
    // With "pics/{elem_name}.png" as the template, the element "fire" gives "pics/fire.png".
    std::optional<std::string> image_template_small; // holds "{elem_name}" where the name goes
    std::optional<ElementsHintCost> elements_hint_cost;

    // A new part of the configuration needs both a member above and a line here; without the line
    // it stays null and no error shows it.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("achievements", self.achievements);
        field("levels_table", self.levels_table);
        field("categories", self.categories);
        field("global_stats", self.global_stats);
        field("image_template_small", self.image_template_small);
        field("elements_hint_cost", self.elements_hint_cost);
    }
};
