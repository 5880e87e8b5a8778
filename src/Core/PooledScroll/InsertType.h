#pragma once
// Where a new row goes among the rows.

enum class InsertType { First = 0, Last = 1 };
