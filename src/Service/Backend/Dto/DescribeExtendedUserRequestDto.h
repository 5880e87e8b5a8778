#pragma once
// The body of the purchased-blueprints read.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"

struct DescribeExtendedUserRequestDto {
    std::optional<std::string> user_id;
    bool include_blueprints = false; // the client always sends true

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("include_blueprints", self.include_blueprints);
    }
};
