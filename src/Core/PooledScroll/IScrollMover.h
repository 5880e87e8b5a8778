#pragma once
// The timed move of a scroll's position that snapping and navigation use.
#include "Platform/Tasks/Tasks.h"

class IScrollMover {
public:
    virtual ~IScrollMover() = default;
    virtual void StopMove() = 0;
    virtual Platform::Task<> MoveTo(float point, float time, Platform::CancellationToken token) = 0;
};
