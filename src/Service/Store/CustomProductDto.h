#pragma once
// One custom offer as the remote configuration holds it under a key beginning "custom_".
#include <optional>
#include <string>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/RewardDto.h"

struct CustomProductDto {
    std::optional<std::string> id; // replaced by the configuration key after reading
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> detailed_description;
    std::optional<RewardDto> signed_reward; // sent to the backend unchanged

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("id", self.id);
        field("title", self.title);
        field("description", self.description);
        field("detailed_description", self.detailed_description);
        field("signed_reward", self.signed_reward);
    }
};
