/*
 * Assembles the player record from one wire record by handing each nested part to the FromDto of
 * its own type. Parts that must be there pass through Require first, which turns an absent one
 * into an exception. The id, profile, rewards and weekly statistics may be missing without failing
 * the record.
 */
#include "Service/User/Model/User.h"

#include <stdexcept>

namespace {

// Returns a reference into the wire record, not a copy, so it must not outlive that record. A
// missing energy part gives "The player record has no energy".
template <class T> const T& Require(const std::optional<T>& part, const char* member) {
    if (!part) throw std::runtime_error(std::string("The player record has no ") + member);
    return *part;
}

} // namespace

User User::FromDto(const UserDto& dto) {
    User user;
    user.Id = dto.user_id.value_or("");
    // An empty list is valid and gives no achievements; an absent one throws.
    for (const auto& achievement : Require(dto.achievements, "achievements"))
        user.Achievements.push_back(UserAchievement::FromDto(achievement));
    user.UserProgress = ::UserProgress::FromDto(Require(dto.user_progress, "user_progress"));
    user.RewardsToCollect = dto.rewards_to_collect;
    user.UserEnergy = ::UserEnergy::FromDto(Require(dto.energy, "energy"));
    user.UserStats = ::UserStats::FromDto(Require(dto.user_stats, "user_stats"));
    user.UserGoldInfo = ::UserGoldInfo::FromDto(Require(dto.gold_info, "gold_info"));
    // Passed on as an optional, so a player without a profile still converts.
    user.UserData = ::UserData::FromDto(dto.user_data);
    user.UserRevenueData = ::UserRevenueData::FromDto(Require(dto.revenue_data, "revenue_data"));
    user.UserSettings = ::UserSettings::FromDto(Require(dto.user_settings, "user_settings"));
    user.UserTip = ::UserTip::FromDto(Require(dto.user_hints, "user_hints"));
    user.HintChargeInfo = ::HintChargeInfo::FromDto(Require(dto.hint_charge_info, "hint_charge_info"));
    user.PrevWeeklyStat = dto.prev_week_stats;
    user.CurrentWeeklyStat = dto.cur_week_stats;
    user.BlueprintChargeInfo =
        ::BlueprintChargeInfo::FromDto(Require(dto.blueprint_charge_info, "blueprint_charge_info"));
    return user;
}
