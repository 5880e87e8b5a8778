#pragma once
// Recycles the rows of a scroll when its visible range moves: rows that left the range go back to
// their pool, and only the indices that entered it get new rows, in front or at the end, so a step
// touches only the rows entering or leaving.
#include <vector>

#include "Core/PooledScroll/InsertType.h"

class ScrollRows {
public:
    // rows: the rows in index order, each with a public int Index. release(row) takes a row back and
    // leaves rows alone; add(index, InsertType) makes a row for index and puts it into rows at the
    // front or the end.
    template <class Row, class Release, class Add>
    static void Update(std::vector<Row*>& rows, int start, int end, Release&& release, Add&& add) {
        int firstKept = 0;
        int lastKept = -1;
        bool kept = false;
        std::erase_if(rows, [&](Row* row) {
            if (row->Index < start || row->Index > end) {
                release(*row);
                row->Index = 0;
                return true;
            }
            if (!kept) firstKept = row->Index;
            lastKept = row->Index;
            kept = true;
            return false;
        });
        if (!kept) {
            for (int index = start; index <= end; ++index)
                add(index, InsertType::Last);
            return;
        }
        if (end < start) return;
        for (int index = end; index >= start; --index)
            if (index < firstKept) add(index, InsertType::First);
        for (int index = start; index <= end; ++index)
            if (index > lastKept) add(index, InsertType::Last);
    }
};
