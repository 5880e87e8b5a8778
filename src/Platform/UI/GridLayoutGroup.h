#pragma once
// A layout group that places its children in a grid of equal cells (every child gets cellSize), filled
// row by row or column by column from a start corner. The grid as a whole is aligned inside the padded
// rectangle by childAlignment.
//
// The number of columns: fixed (FixedColumnCount), follows from a fixed number of rows
// (FixedRowCount), or as many as fit the width (Flexible, at least one).
#include "Platform/UI/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2; // columns or rows for the fixed constraints; at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    std::size_t InputsDigest() const override;

private:
    int ConstraintCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Cells that fit along an axis of the padded rectangle, at least 1.
    int FittingCells(int axis) const;
};

} // namespace Platform
