/*
 * Decides whether a list may snap now and picks the position to glide to from the sign of its
 * velocity.
 */
#include "Core/PooledScroll/ScrollSnapRules.h"

#include <cmath>

bool ScrollSnapRules::IsAllowed(bool isDrag, bool isSnapping, float axisVelocity,
                                float snapVelocityThreshold) {
    return !isDrag && !isSnapping && std::abs(axisVelocity) <= snapVelocityThreshold && axisVelocity != 0;
}

std::optional<float> ScrollSnapRules::FindTarget(const IFunctionalityScrollBehaviour& scroll,
                                                 float axisVelocity, float minOffsetForNextStep) {
    const float position = scroll.AxisPosition();
    const float middle = position + (scroll.GetScrollEndPosition() - position) / 2;
    const int index = scroll.GetIndexAtPosition(middle);
    if (index == 0) return std::nullopt;
    const float centred = scroll.GetPositionByIndex(index);
    // With position 500, an offset of 20 and negative velocity, an item at 470 counts as passed
    // (470 < 480) and the next index is taken; at 490 the item itself stays the target.
    if (axisVelocity < 0 && centred < position - minOffsetForNextStep && index + 1 < scroll.ObjectsCount())
        return scroll.GetPositionByIndex(index + 1);
    // Stops at index 1, so stepping back does not choose item 0.
    if (axisVelocity > 0 && centred > position + minOffsetForNextStep && index - 1 >= 1)
        return scroll.GetPositionByIndex(index - 1);
    return centred;
}
