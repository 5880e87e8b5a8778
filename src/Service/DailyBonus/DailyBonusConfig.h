#pragma once
// The daily bonus as remote configuration defines it ("daily_bonus_config"): the local time of day at
// which the next day's reward becomes available, the seven rewards of a cycle and the audience.
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/RewardDto.h"
#include "Service/DynamicPopup/Segment.h"

struct DailyBonusConfig {
    static constexpr std::size_t DaysInCycle = 7;

    Platform::Ticks RewardingTime{}; // "hh:mm:ss", below one day
    std::vector<RewardDto> Rewards;  // day 1 to day 7
    std::optional<::Segment> Segment;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("RewardingTime", self.RewardingTime);
        field("Rewards", self.Rewards);
        field("Segment", self.Segment);
    }

    // Member names without regard to case. Fails on text that is no object, a RewardingTime that is
    // not a time of day, or a reward list that does not hold exactly seven entries.
    static Platform::Json::Result<DailyBonusConfig> Parse(std::string_view text);
};
