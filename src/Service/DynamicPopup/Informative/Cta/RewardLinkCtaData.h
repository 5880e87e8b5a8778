#pragma once
// The data of a reward-link or rate-us call to action: an address, a store product and a signed reward.
#include <optional>
#include <string>

#include "Service/Backend/Dto/RewardDto.h"

struct RewardLinkCtaData {
    std::optional<std::string> Url;       // opened when not empty
    std::optional<std::string> ProductId; // deprecated, still read
    std::optional<RewardDto> signed_reward;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Url", self.Url);
        field("ProductId", self.ProductId);
        field("signed_reward", self.signed_reward);
    }
};
