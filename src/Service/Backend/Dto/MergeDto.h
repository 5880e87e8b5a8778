/*
 * Carries a merge: the names to combine go out, and the answer brings the element, flags about the
 * outcome, the player record and unlocked achievements. The outcome is spread over several
 * members, so a reader has to look at the flags as well as the element.
 */
#pragma once
// Combining: the merge request and its answer.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Dto/UserDto.h"

// A record around a single name, so the JSON is an object such as {"elem_name": "steam"} and not a
// bare text.
struct ExpectedElementDto {
    std::optional<std::string> elem_name;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elem_name", self.elem_name);
    }
};

struct MergeRequestDto {
    std::optional<std::string> user_id;
    // The type does not enforce this count; whoever fills the list must keep to it.
    std::optional<std::vector<std::string>> elements;              // two to four names
    std::optional<ExpectedElementDto> expected_element_from_hints; // null unless combined from the hint tree

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("elements", self.elements);
        field("expected_element_from_hints", self.expected_element_from_hints);
    }
};

struct OpenAIErrorDto {
    bool is_error = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("is_error", self.is_error);
    }
};

// The three flags start false, so an untouched record claims neither a new element nor an empty
// result. The two "new" flags are separate: an element can be new for the player yet already known
// globally.
struct MergeResponseDto {
    std::optional<ElementDto> element;
    bool is_new_element_for_user = false;
    bool is_new_global_element = false;
    bool nothing = false;
    std::optional<UserDto> user;
    std::optional<std::vector<AchievementDto>> unlocked_achievements;
    // Being present is not enough to mean failure; is_error inside it decides.
    std::optional<OpenAIErrorDto> openai_error;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("element", self.element);
        field("is_new_element_for_user", self.is_new_element_for_user);
        field("is_new_global_element", self.is_new_global_element);
        field("nothing", self.nothing);
        field("user", self.user);
        field("unlocked_achievements", self.unlocked_achievements);
        field("openai_error", self.openai_error);
    }
};
