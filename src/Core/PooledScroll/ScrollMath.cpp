/*
 * Converts between scroll positions, which grow from the start of the content, and normalised
 * ones, which for a vertical view run the other way, from 1 at the top to 0. The remaining
 * functions count rows and items and size grid cells.
 */
#include "Core/PooledScroll/ScrollMath.h"

#include <algorithm>
#include <cmath>

float ScrollMath::ScrollSize(float contentLength, float viewportLength) {
    return std::max(contentLength - viewportLength, 0.f);
}

float ScrollMath::NormalizedFromPosition(float position, float scrollSize, bool vertical) {
    if (scrollSize <= 0) return vertical ? 1.f : 0.f;
    // With a scroll size of 600, position 150 gives 0.75 vertically and 0.25 horizontally.
    return vertical ? 1 - position / scrollSize : position / scrollSize;
}

float ScrollMath::PositionFromNormalized(Platform::Vector2 normalizedPosition, float scrollSize,
                                         bool vertical) {
    return scrollSize * (vertical ? 1 - normalizedPosition.y : normalizedPosition.x);
}

int ScrollMath::MaxVisibleObjects(float length, float unit) {
    if (length <= 0 || unit <= 0) return 0;
    const double whole = std::floor(static_cast<double>(length) / unit);
    // Length 250 with unit 100 leaves a rest of 50 and gives 3 rows; length 200 leaves none and
    // gives 2.
    const double rest = length - whole * unit;
    return static_cast<int>(whole) + (rest > 0 ? 1 : 0);
}

int ScrollMath::ObjectsInCell(float available, float itemLength, float cellSpacing) {
    const double unit = static_cast<double>(itemLength) + cellSpacing;
    if (available <= 0 || unit <= 0) return 0;
    return static_cast<int>(std::floor(available / unit));
}

int ScrollMath::RowsCount(int count, int perRow) {
    if (count <= 0 || perRow <= 0) return 0;
    return (count + perRow - 1) / perRow;
}

Platform::Vector2 ScrollMath::CellSize(Platform::Vector2 objectSize, float cellSpacing, int perRow,
                                       bool vertical) {
    // Three items 100 wide with spacing 10 take 110 * 3 - 10 = 320, as no gap follows the last.
    if (vertical) return {(objectSize.x + cellSpacing) * perRow - cellSpacing, objectSize.y};
    return {objectSize.x, (objectSize.y + cellSpacing) * perRow - cellSpacing};
}

int ScrollMath::ItemsInRow(int row, int perRow, int count) {
    if (row < 0 || perRow <= 0) return 0;
    // For 10 items, 4 to a row, row 2 holds 2, and row 3 would come to -2, clamped to 0.
    return std::clamp(count - row * perRow, 0, perRow);
}
