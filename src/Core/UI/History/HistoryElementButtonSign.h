#pragma once
// What follows a tile in a history row.
enum class HistoryElementButtonSign { None = 0, Plus = 1, Equals = 2, Nothing = 3 };
