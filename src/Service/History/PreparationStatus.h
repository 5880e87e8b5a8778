#pragma once
// The status of one history row.
#include <cstdint>

enum class PreparationStatus : std::int32_t {
    Nothing = 0,
    Error = 1, // written by nothing yet
    Duplicate = 2,
    Successful = 3,
};
