#pragma once
// Where equally sized rows end along a scroll axis. Item 0 is one row long, every later item a row
// plus the spacing before it; Offset(i) is the end of item i from the start of the first item.
// The offsets follow from the row size, so they are computed when asked rather than stored: laying
// out a list costs the same at any length, and a lookup is a binary search.
#include "Core/PooledScroll/OffsetInfo.h"

class ScrollOffsets {
public:
    ScrollOffsets() = default;
    ScrollOffsets(int count, float rowSize, float spacing);

    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    float Size(int index) const;
    float Offset(int index) const;
    OffsetInfo operator[](int index) const { return {Size(index), Offset(index)}; }
    // The end of the last item; 0 without items.
    float Length() const { return _count > 0 ? Offset(_count - 1) : 0; }

    // The first index whose end, shifted by the padding before the first item, is at or past
    // position. A position past the last item gives the last index; without items, 0.
    int IndexAtPosition(float position, float paddingStart) const;
    // The end of the item before start: how much content lies before the row at start.
    float LengthBefore(int start) const;
    // How much content lies after the row at end.
    float LengthAfter(int end) const;
    // The scroll position that centres the item at index in a viewport, clamped to [0, scrollSize].
    // Index 0 is the start of the content; an index past the last is the last item.
    float PositionByIndex(int index, float viewportLength, float paddingStart, float spacing,
                          float scrollSize) const;

private:
    double OffsetOf(int index) const;

    int _count = 0;
    double _rowSize = 0;
    double _spacing = 0;
};
