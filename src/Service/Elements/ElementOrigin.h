#pragma once
// Where an element came from.
#include <cstdint>

enum class ElementOrigin : std::int32_t { Base = 0, Merge = 1, Pack = 2 };
