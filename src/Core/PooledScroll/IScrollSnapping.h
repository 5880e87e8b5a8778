#pragma once
// The optional component that glides a scroll so the item nearest the middle is centred.
#include "Platform/Events/Event.h"
#include "Platform/Tasks/Tasks.h"

class IScrollSnapping {
public:
    virtual ~IScrollSnapping() = default;
    // Raised around every snap; none from a snapping that never snaps.
    virtual Platform::Event<>* BeforeSnapping() = 0;
    virtual Platform::Event<>* AfterSnapping() = 0;
    virtual Platform::Task<> SnapToNearest(Platform::CancellationToken token) = 0;
};
