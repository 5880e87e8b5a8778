/*
 * Carries a hint unlock: the player and element go out, and the answer brings back hints and a
 * player record. The record types for these come from the user record's header.
 */
#pragma once
// Unlocking the hint of an element.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/UserDto.h"

struct UnlockHintRequestDto {
    std::optional<std::string> user_id;
    std::optional<std::string> elem_name;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("elem_name", self.elem_name);
    }
};

struct UnlockHintResponseDto {
    // The list form, while unlocked_hint is a single tip. UserDto has its own user_hints, so one
    // answer can hold hints in both places.
    std::optional<UserTipDto> user_hints;
    std::optional<TipDto> unlocked_hint;
    std::optional<UserDto> user;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_hints", self.user_hints);
        field("unlocked_hint", self.unlocked_hint);
        field("user", self.user);
    }
};
