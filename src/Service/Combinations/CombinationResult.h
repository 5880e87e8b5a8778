#pragma once
// The outcome of one combination.
#include <cstdint>

enum class CombinationResult : std::int32_t {
    Success = 0,   // an element new to the player
    Nothing = 1,   // no element came out
    Duplicate = 2, // an element the player already owns
};
