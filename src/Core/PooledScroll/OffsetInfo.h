#pragma once
// One item's extent along a scroll axis: its size with the spacing before it, and where it ends.

struct OffsetInfo {
    float Size = 0;
    float Offset = 0;
    bool operator==(const OffsetInfo&) const = default;
};
