/*
 * Wraps each recent invention in a record that adds the date and the inventor to an ElementDto,
 * and puts those records in a list. Every level is optional, from the list down to the element, so
 * test each before reading.
 */
#pragma once
// The feed of elements other players have just invented.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/ElementDto.h"

struct LastInventedElementDto {
    std::optional<ElementDto> element;
    std::optional<Platform::DateTime> invention_date;
    // The id alone; the record has no display name for the inventor.
    std::optional<std::string> user_id; // the inventor

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("element", self.element);
        field("invention_date", self.invention_date);
        field("user_id", self.user_id);
    }
};

struct LastInventedElementsResponseDto {
    std::optional<std::vector<LastInventedElementDto>> last_invented_elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("last_invented_elements", self.last_invented_elements);
    }
};
