#pragma once
// Registration records the backend declares; no operation of the client sends or reads them.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/ElementDto.h"

struct RegisterUserRequestDto {
    std::optional<std::string> user_id;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
    }
};

struct RegisterUserResponseDto {
    std::optional<std::string> user_id;
    Platform::Json::Value details; // of no declared shape
    std::optional<std::vector<ElementDto>> elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("details", self.details);
        field("elements", self.elements);
    }
};
