#pragma once
// The panels under the machine that the display settings lay out again at once: the recently-used
// panel (rows and columns of its pages) and the pinned panel (columns, always 2 rows). The main
// screen binds its two panels here; without a main screen a change only takes effect at its set-up.
#include <functional>

struct ElementPanelsLayout {
    std::function<void(int row, int column)> setupGrid;
    std::function<void(int columns, int rows)> setGridLayoutGroup;

    void SetupGrid(int row, int column) const {
        if (setupGrid) setupGrid(row, column);
    }
    void SetGridLayoutGroup(int columns, int rows) const {
        if (setGridLayoutGroup) setGridLayoutGroup(columns, rows);
    }
};
