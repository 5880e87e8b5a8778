/*
 * Everything here derives from OffsetOf, the end of a row, which is computed in double and
 * narrowed to float only in the results, so long lists lose little precision. The public lookups
 * clamp or short-circuit indices outside the list where they accept them.
 */
#include "Core/PooledScroll/ScrollOffsets.h"

#include <algorithm>

ScrollOffsets::ScrollOffsets(int count, float rowSize, float spacing)
    : _count(std::max(count, 0)), _rowSize(rowSize), _spacing(spacing) {}

double ScrollOffsets::OffsetOf(int index) const {
    // For rows of 100 with spacing 10, item 2 ends at 3 * 100 + 2 * 10 = 320.
    return (index + 1) * _rowSize + index * _spacing;
}

float ScrollOffsets::Size(int index) const {
    return static_cast<float>(index == 0 ? _rowSize : _rowSize + _spacing);
}

float ScrollOffsets::Offset(int index) const {
    return static_cast<float>(OffsetOf(index));
}

int ScrollOffsets::IndexAtPosition(float position, float paddingStart) const {
    int lo = 0;
    int hi = std::max(_count - 1, 0);
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // An end equal to the position counts as reached: with those rows and no padding, 210
        // gives index 1 and 211 gives index 2.
        if (static_cast<double>(position) <= OffsetOf(mid) + paddingStart)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

float ScrollOffsets::LengthBefore(int start) const {
    if (_count == 0 || start <= 0) return 0;
    return static_cast<float>(OffsetOf(std::min(start, _count) - 1));
}

float ScrollOffsets::LengthAfter(int end) const {
    if (_count == 0 || end >= _count - 1) return 0;
    return static_cast<float>(OffsetOf(_count - 1) - OffsetOf(std::max(end, 0)));
}

float ScrollOffsets::PositionByIndex(int index, float viewportLength, float paddingStart, float spacing,
                                     float scrollSize) const {
    if (_count == 0 || index <= 0) return 0;
    index = std::min(index, _count - 1);
    // Size already includes one spacing, so adding another and halving gives half a row plus the
    // gap before it. For item 2 in a viewport of 300 without padding: 210 - 150 + 60 = 120.
    const double position = OffsetOf(index - 1) - viewportLength / 2.0 + paddingStart +
                            (Size(index) + static_cast<double>(spacing)) / 2.0;
    return static_cast<float>(std::clamp(position, 0.0, static_cast<double>(std::max(scrollSize, 0.f))));
}
