/*
 * Converts the stored progress from and to JSON. Parse accepts missing members but rejects
 * unreadable ones, and brings LastClaimed to local time, which the due-day calculation works in.
 */
#include "Service/DailyBonus/DailyBonusState.h"

using namespace Platform;

std::optional<DailyBonusState> DailyBonusState::Parse(std::string_view text, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<DailyBonusState> {
        // The caller may pass no error pointer; on success the text behind it is left untouched.
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto parsed = Json::Parse(text);
    if (!parsed) return fail(parsed.Error());
    if (!parsed->is_object()) return fail(std::string("not an object but ") + parsed->type_name());
    // Members that are absent keep these defaults, so an empty object reads as a run not yet
    // started.
    DailyBonusState state;
    if (const Json::Value* day = Json::FindMember(*parsed, "Day");
        day && !Json::ReadInto(*day, state.Day, Json::Path{nullptr, "Day", {}}))
        return fail("Day is not a 32-bit integer");
    if (const Json::Value* last = Json::FindMember(*parsed, "LastClaimed");
        last && !Json::ReadInto(*last, state.LastClaimed, Json::Path{nullptr, "LastClaimed", {}}))
        return fail("LastClaimed is not a date and time");
    // Day serves as an index into the rewards, and -1 is the service's answer for nothing due.
    if (state.Day < 0) return fail("Day is negative");
    // Written with an offset it is that instant in local time; without one it is local as written.
    if (state.LastClaimed.HasOffset())
        state.LastClaimed = state.LastClaimed.ToLocalTime();
    else if (state.LastClaimed.WallTicks() > std::chrono::days(2))
        state.LastClaimed = state.LastClaimed.AsLocal(); // the minimum date stays as it is
    return state;
}

std::string DailyBonusState::ToJson() const {
    // The names come from Fields and must match the ones Parse looks up.
    return Json::Write(*this);
}
