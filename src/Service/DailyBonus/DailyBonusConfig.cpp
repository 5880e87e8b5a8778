/*
 * Reads the daily bonus configuration from JSON text and checks it before handing it out, so that
 * users of a parsed result can rely on a time within one day and on a full cycle of rewards. The
 * first broken rule ends the read with a message.
 */
#include "Service/DailyBonus/DailyBonusConfig.h"

#include <string>

using namespace Platform;

Json::Result<DailyBonusConfig> DailyBonusConfig::Parse(std::string_view text) {
    using Result = Json::Result<DailyBonusConfig>;
    if (Json::NestedTooDeeply(text)) return Result::Failure("the configuration is nested too deeply");
    auto parsed = Json::Parse(text);
    if (!parsed) return Result::Failure(parsed.Error());
    if (!parsed->is_object()) return Result::Failure(std::string("not an object but ") + parsed->type_name());
    DailyBonusConfig config;
    // A member that is there but unreadable is a failure here, not a default.
    if (const Json::Value* time = Json::FindMember(*parsed, "RewardingTime")) {
        if (!Json::ReadInto(*time, config.RewardingTime, Json::Path{nullptr, "RewardingTime", {}}))
            return Result::Failure("RewardingTime is not a time span");
    }
    // A missing RewardingTime stays zero, which is midnight and passes. 23:59:59 passes too, while
    // 24:00:00 does not.
    if (config.RewardingTime < Ticks{0} || config.RewardingTime >= std::chrono::hours(24))
        return Result::Failure("RewardingTime is not a time of day");
    const Json::Value* rewards = Json::FindMember(*parsed, "Rewards");
    // The exact count matters because the claim indexes this list with the day modulo DaysInCycle.
    if (!rewards || !rewards->is_array() || rewards->size() != DaysInCycle)
        return Result::Failure("Rewards must hold " + std::to_string(DaysInCycle) + " entries");
    for (const auto& reward : *rewards)
        if (!reward.is_object()) return Result::Failure("a reward is not an object");
    Json::ReadInto(*rewards, config.Rewards, Json::Path{nullptr, "Rewards", {}});
    // Segment is optional; without it the field stays empty.
    if (const Json::Value* segment = Json::FindMember(*parsed, "Segment"))
        Json::ReadInto(*segment, config.Segment, Json::Path{nullptr, "Segment", {}});
    return Result::Success(std::move(config));
}
