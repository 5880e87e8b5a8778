#pragma once
// Shared arrangement of the horizontal and vertical layout groups: children in a row (or column) with
// spacing between them.
//
// Along the row a child gets its preferred size, or, when the room is shorter than all preferred sizes,
// a size between its minimum and preferred sizes (the same fraction for every child); room left
// over goes to the flexible children in proportion to their flexible sizes, or, without any, aligns
// the row. Across the row a child gets the room less the padding, limited to its preferred size unless
// it is flexible, and never below its minimum.
// childControlWidth/Height: whether the group sets the children's sizes from their layout sizes; when
// off, a child's current size stands for all three of its sizes and only its position is set.
// childForceExpandWidth/Height: every child counts as flexible (at least 1) along that axis.
#include "Platform/UI/LayoutGroup.h"

namespace Platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    std::size_t InputsDigest() const override;

private:
    struct ChildSizes {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
};

} // namespace Platform
