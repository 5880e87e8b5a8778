#pragma once
// The remote configuration of one ad key: the ad unit, how many watches are allowed before the
// cooldown, the cooldown after the last watch, and the signed reward granted for every watch.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/RewardDto.h"

struct RewardedAdModel {
    std::string IosAdUnitId;
    std::string AndroidAdUnitId;
    int MaxCount = 0;
    Platform::Ticks Cooldown{}; // written as [d.]hh:mm:ss[.fffffff]
    std::optional<RewardDto> signed_reward;

    const std::string& GetAdUnitId() const { return AndroidAdUnitId; }

    // Members match without regard to case; a member of the wrong type (a cooldown that is no time
    // span, say) fails the whole record, as malformed text does.
    static Platform::Json::Result<RewardedAdModel> Parse(std::string_view text);

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("IosAdUnitId", self.IosAdUnitId);
        field("AndroidAdUnitId", self.AndroidAdUnitId);
        field("MaxCount", self.MaxCount);
        field("Cooldown", self.Cooldown);
        field("signed_reward", self.signed_reward);
    }
};
