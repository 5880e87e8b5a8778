#pragma once
// The timed move of a scroll's position that snapping and navigation use.
#include "Platform/Tasks/Tasks.h"

class IScrollMover {
public:
    virtual ~IScrollMover() = default;
    // Ends a running move at its next frame, on its target.
    virtual void StopMove() = 0;
    // Ends a running move at its next frame where the scroll is, without its last step: for a scroll
    // whose content changed under it, where the old target means nothing.
    virtual void CancelMove() = 0;
    virtual Platform::Task<> MoveTo(float point, float time, Platform::CancellationToken token) = 0;
};
