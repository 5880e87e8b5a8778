#pragma once
// When a list may snap and where to: the item nearest the middle of the view, or one further in
// the direction of a fling that has already carried the list past it.
#include <optional>

#include "Core/PooledScroll/IFunctionalityScrollBehaviour.h"

class ScrollSnapRules {
public:
    // Never while dragging or snapping, never at rest (v = 0), and only once a fling has slowed to
    // the threshold.
    static bool IsAllowed(bool isDrag, bool isSnapping, float axisVelocity, float snapVelocityThreshold);
    // The scroll position to glide to, or none when the middle of the view is on the first item.
    static std::optional<float> FindTarget(const IFunctionalityScrollBehaviour& scroll, float axisVelocity,
                                           float minOffsetForNextStep);
};
