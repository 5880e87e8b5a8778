/*
 * Measures and places equal cells, with the column and row counts taken from the constraint or
 * from the room available. The horizontal calls come before the vertical ones, because a flexible
 * grid needs its final width to know how many rows it fills. Cell sizes are written in the
 * horizontal pass, and positions on both axes in the vertical one.
 */
#include "Platform/UI/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Platform {

namespace {

// Rounds up for counts of zero or more and a positive divisor: 7 children in lines of 3 need 3
// lines.
int CeilDiv(int a, int b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

} // namespace

int GridLayoutGroup::FittingCells(int axis) const {
    const float step = Get(cellSize, axis) + Get(spacing, axis);
    // A step of zero or less can't be divided by meaningfully, so the number of cells is unlimited
    // here and the callers cap it by the child count.
    if (step <= 0) return INT_MAX;
    // The last cell needs no spacing after it, so one is added to the room: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 below keeps an exact fit from being lost
    // to rounding.
    const float room = InnerSize(axis) + Get(spacing, axis);
    return std::max(1, static_cast<int>(std::floor((room + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, ConstraintCount());
    } else {
        // Prefers a roughly square grid, such as 4 columns for 10 children, while the minimum
        // stays at one column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // The step counts one spacing per column, so one is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320, plus padding.
    const float step = cellSize.x + spacing.x;
    SetLayoutInputForAxis(padding.horizontal() + step * static_cast<float>(minColumns) - spacing.x,
                          padding.horizontal() + step * static_cast<float>(preferredColumns) - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int rows = 1;
    // In the flexible case the divisor is kept between 1 and the child count, so it is never zero,
    // even without children.
    if (constraint == Constraint::FixedColumnCount)
        rows = CeilDiv(count, ConstraintCount());
    else if (constraint == Constraint::FixedRowCount)
        rows = ConstraintCount();
    else
        rows = CeilDiv(count, std::min(FittingCells(0), std::max(count, 1)));
    const float height = padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes first, so whatever lays out inside a cell in this pass sees the cell's width.
    for (RectTransform* child : rectChildren()) {
        child->anchorMin = {0, 1};
        child->anchorMax = {0, 1};
        child->sizeDelta = cellSize;
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(rectChildren().size());
    // The clamps below need upper bounds of at least 1, which an empty group would not give.
    if (count == 0) return;
    int columns = 1;
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = ConstraintCount();
        rows = CeilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = ConstraintCount();
        columns = CeilDiv(count, rows);
    } else {
        columns = FittingCells(0);
        rows = FittingCells(1);
    }

    const bool byRows = startAxis == Axis::Horizontal;
    const int cellsPerLine = std::max(1, byRows ? columns : rows);
    const int lines = CeilDiv(count, cellsPerLine);
    // The block is aligned by the cells it fills, not by those that would fit: 7 children with
    // room for 4 columns and 3 rows use 4 columns and 2 rows.
    const int usedColumns = byRows ? std::clamp(columns, 1, count) : std::clamp(columns, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, count);

    const float width =
        static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
    const float height =
        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
    const Vector2 start{GetStartOffset(0, width), GetStartOffset(1, height)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        // With 3 columns filled row by row, child 5 lands in column 2, row 1; a start corner on
        // the right mirrors that to column 0.
        int column = byRows ? i % cellsPerLine : i / cellsPerLine;
        int row = byRows ? i / cellsPerLine : i % cellsPerLine;
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform& child = *rectChildren()[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(column),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

// A new field that affects the layout has to be mixed in here too, or changing it leaves the
// digest as it was.
std::size_t GridLayoutGroup::InputsDigest() const {
    std::size_t digest = CommonInputsDigest();
    Mix(digest, cellSize.x);
    Mix(digest, cellSize.y);
    Mix(digest, spacing.x);
    Mix(digest, spacing.y);
    Mix(digest, static_cast<int>(startCorner));
    Mix(digest, static_cast<int>(startAxis));
    Mix(digest, static_cast<int>(constraint));
    Mix(digest, constraintCount);
    return digest;
}

} // namespace Platform
