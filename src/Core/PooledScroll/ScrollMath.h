#pragma once
// The arithmetic the scroll behaviours share: scroll extent, normalised positions, how many rows a
// viewport holds, and how a grid splits its items into rows. Pure functions, every result defined.
#include "Platform/Math/Vector2.h"

class ScrollMath {
public:
    // How far the content can scroll: its length beyond the viewport, never below 0.
    static float ScrollSize(float contentLength, float viewportLength);
    // The scroll view's normalised position for a scroll position. With nothing to scroll that is
    // the start: 1 for a vertical view (its top), 0 for a horizontal one.
    static float NormalizedFromPosition(float position, float scrollSize, bool vertical);
    // The scroll position for the scroll view's normalised position.
    static float PositionFromNormalized(Platform::Vector2 normalizedPosition, float scrollSize,
                                        bool vertical);
    // How many rows of unit length (row plus spacing) a viewport of the given length shows, counting a
    // partly visible last one; an exact fit adds none. 0 when the length or the unit is not positive.
    static int MaxVisibleObjects(float length, float unit);
    // How many items of itemLength plus cellSpacing fit across the available length; 0 when none does.
    static int ObjectsInCell(float available, float itemLength, float cellSpacing);
    // Rows needed for count items, perRow to a row; none when a row holds nothing.
    static int RowsCount(int count, int perRow);
    // The size of one grid cell: perRow items with the cell spacing between them, across the axis.
    static Platform::Vector2 CellSize(Platform::Vector2 objectSize, float cellSpacing, int perRow,
                                      bool vertical);
    // How many items the given row holds: a whole row, or what is left in the last one.
    static int ItemsInRow(int row, int perRow, int count);
};
