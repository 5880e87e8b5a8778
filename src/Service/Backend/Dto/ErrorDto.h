#pragma once
// The error body of an unsuccessful backend answer; its detail is also the refusal of a signed reward.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"

struct ErrorDetailDto {
    std::optional<std::string> status; // machine-readable failure code, such as "lack_of_energy"
    std::optional<std::string> message;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("status", self.status);
        field("message", self.message);
    }
};

struct ErrorDto {
    std::optional<ErrorDetailDto> detail;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("detail", self.detail);
    }
};
