#pragma once
// How rare an element is; stored as a byte in the element cache records.
#include <cstdint>

enum class ElementRarity : std::int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Divine = 4 };
