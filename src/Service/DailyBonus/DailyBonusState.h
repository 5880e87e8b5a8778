#pragma once
// The player's progress in the daily bonus, kept under "daily_bonus_state": the claims of the current
// run of days (also the index of the next day to claim) and the local time of the last claim.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"

struct DailyBonusState {
    int Day = 0;
    Platform::DateTime LastClaimed; // the minimum date until the first claim

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Day", self.Day);
        field("LastClaimed", self.LastClaimed);
    }

    // LastClaimed comes back as local time; none for text that is not such a record.
    static std::optional<DailyBonusState> Parse(std::string_view text, std::string* error = nullptr);
    // LastClaimed as ISO 8601 with the local offset, a fraction only when it is not zero.
    std::string ToJson() const;
};
