/*
 * Models leaderboards in two answers that share the same board and standing records. The global
 * answer is one list of boards; the weekly one has a list for the current week and another for the
 * previous one, each with its week id. Standings reuse the player data and statistics types of the
 * user record.
 */
#pragma once
// The global and weekly leaderboards.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/UserDto.h"

struct LeaderboardStandingDto {
    std::optional<std::string> user_id;
    std::optional<std::string> user_name;
    // Kept as text as received; parse it before any date arithmetic.
    std::optional<std::string> user_creation_date;
    int score = 0;
    std::optional<UserDataDto> user_data;
    // The same type as user_stats in UserDto, but under the key user_ext_stats.
    std::optional<UserStatsDto> user_ext_stats;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("user_name", self.user_name);
        field("user_creation_date", self.user_creation_date);
        field("score", self.score);
        field("user_data", self.user_data);
        field("user_ext_stats", self.user_ext_stats);
    }
};

struct LeaderboardDto {
    std::optional<std::string> leaderboard_name;
    std::optional<std::string> metric;
    std::optional<std::string> date;
    // There is no rank member, so the position is the rank: index 0 is first place, index 4 fifth.
    // Sorting or filtering the list loses it.
    std::optional<std::vector<LeaderboardStandingDto>> standings; // in rank order

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("leaderboard_name", self.leaderboard_name);
        field("metric", self.metric);
        field("date", self.date);
        field("standings", self.standings);
    }
};

struct GlobalLeaderboardsResponseDto {
    std::optional<std::vector<LeaderboardDto>> static_global_leaderboards;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("static_global_leaderboards", self.static_global_leaderboards);
    }
};

struct WeeklyLeaderboardsResponseDto {
    std::optional<std::string> cur_week_id;
    std::optional<std::string> prev_week_id;
    // Each week's list is separate and may be null by itself, for instance with boards for the
    // current week and none for the previous one.
    std::optional<std::vector<LeaderboardDto>> cur_week_leaderboards;
    std::optional<std::vector<LeaderboardDto>> prev_week_leaderboards;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("cur_week_id", self.cur_week_id);
        field("prev_week_id", self.prev_week_id);
        field("cur_week_leaderboards", self.cur_week_leaderboards);
        field("prev_week_leaderboards", self.prev_week_leaderboards);
    }
};
