/*
 * Measures and places children in a row or a column, one axis at a time. CalcAlongAxis stores the
 * group's total sizes, and SetChildrenAlongAxis reads them back to share out the room, so
 * measuring an axis must come before placing on it. Both take their figures from GetChildSizes,
 * which applies the control and expand settings.
 */
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform {

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    ChildSizes sizes;
    if (ControlsSize(axis)) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        sizes.min = sizes.preferred = Get(child.sizeDelta, axis);
    }
    // Raises the flexible size to 1 but keeps a larger one, so a child reporting 3 still gets
    // three times the share of a child reporting 0.
    if (ForcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    // True when the axis runs across the line of children: the width of a column or the height of
    // a row. Sizes across the line are combined by maximum, sizes along it by sum.
    const bool acrossRow = isVertical != (axis == 1);
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    for (const RectTransform* child : rectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        if (acrossRow) {
            totalMin = std::max(sizes.min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!acrossRow && !rectChildren().empty()) {
        // Every child added a spacing, but n children have n - 1 gaps. Without children nothing
        // was added, so the padding must stay whole.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeping the preferred total at or above the minimum means the difference
    // SetChildrenAlongAxis divides by is never negative.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Get(Transform().rect().size(), axis);
    const bool controlSize = ControlsSize(axis);
    const float alignment = GetAlignmentOnAxis(axis);
    const bool acrossRow = isVertical != (axis == 1);

    if (acrossRow) {
        const float innerSize = InnerSize(axis);
        for (RectTransform* child : rectChildren()) {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            // With an inner size of 200, a minimum of 50 and a preferred size of 120, the child
            // gets 120, or 200 if flexible. The inner std::max keeps the upper bound from falling
            // below the lower one, as std::clamp requires.
            const float room = std::clamp(innerSize, sizes.min,
                                          std::max(sizes.min, sizes.flexible > 0 ? size : sizes.preferred));
            const float start = GetStartOffset(axis, room);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, room);
            } else {
                const float offsetInCell = (room - Get(child->sizeDelta, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    // Spare room either shifts the whole line or is split by flexible size: 60 spare over flexible
    // sizes 1 and 2 gives a multiplier of 20, so the children gain 20 and 40.
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // With a total minimum of 100, a total preferred size of 300 and a size of 200, the fraction
    // is 0.5 and each child lands halfway between its own two sizes. Equal totals skip the
    // division by zero.
    float minToPreferred = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minToPreferred = std::clamp(
            (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);

    for (RectTransform* child : rectChildren()) {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned within the slot, so the offset is
            // negative when it is larger than the slot.
            const float offsetInCell = (childSize - Get(child->sizeDelta, axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's actual size.
        pos += childSize + spacing;
    }
}

std::size_t HorizontalOrVerticalLayoutGroup::InputsDigest() const {
    std::size_t digest = CommonInputsDigest();
    Mix(digest, spacing);
    Mix(digest, childForceExpandWidth);
    Mix(digest, childForceExpandHeight);
    Mix(digest, childControlWidth);
    Mix(digest, childControlHeight);
    // A size the group does not set is one it reads.
    const RectTransform& rect = Transform();
    if (childControlWidth && childControlHeight) return digest;
    // Goes through the transform's children directly, so the digest doesn't depend on rectChildren
    // having been gathered.
    for (int i = 0; i < rect.ChildCount(); ++i) {
        const RectTransform& child = *rect.GetChild(i);
        if (!childControlWidth) Mix(digest, child.sizeDelta.x);
        if (!childControlHeight) Mix(digest, child.sizeDelta.y);
    }
    return digest;
}

} // namespace Platform
