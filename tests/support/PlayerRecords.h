/*
 * Builds a filled-in UserDto in memory and writes it as JSON text, so a test can alter single
 * fields between the two steps.
 */
#pragma once
// Player records as the backend sends them, with every part a record needs.
#include <string>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/UserDto.h"

namespace TestSupport {

inline UserDto MakePlayer(std::string id, int energy = 100) {
    UserDto dto;
    dto.user_id = std::move(id);
    // Each section needs a value before its fields are written through the arrow below.
    dto.user_data = UserDataDto{};
    // Has a space, six decimals and no zone, unlike the update_date values, which use T and Z.
    dto.user_data->terms_of_service_accept_date = "2026-01-02 03:04:05.000000";
    dto.revenue_data = RevenueDataDto{};
    dto.achievements = std::vector<UserAchievementDto>{};
    dto.user_progress = UserProgressDto{};
    dto.user_progress->update_date = "2026-01-02T03:04:05Z";
    dto.rewards_to_collect = std::vector<RewardDto>{};
    dto.energy = UserEnergyDto{};
    // Not clamped to the maximum set next: the default 100 is exactly full, 40 leaves 60 missing,
    // and 150 stays above it.
    dto.energy->current_energy = energy;
    dto.energy->max_renewable_energy = 100;
    dto.energy->refreshment_energy = 5;
    dto.energy->refreshment_cooldown_sec = 600;
    dto.energy->update_date = "2026-01-02T03:04:05Z";
    dto.user_stats = UserStatsDto{};
    dto.gold_info = UserGoldInfoDto{};
    dto.user_settings = UserSettingsDto{};
    dto.user_hints = UserTipDto{};
    dto.user_hints->unlocked_hints = std::vector<TipDto>{};
    dto.hint_charge_info = HintChargeInfoDto{};
    dto.blueprint_charge_info = BlueprintChargeInfoDto{};
    return dto;
}

inline std::string PlayerJson(const UserDto& dto) {
    return Platform::Json::Write(dto);
}

} // namespace TestSupport
