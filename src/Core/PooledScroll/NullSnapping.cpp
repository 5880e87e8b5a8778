/*
 * Lets a scroll request a snap after every change at no cost.
 */
#include "Core/PooledScroll/NullSnapping.h"

NullSnapping& NullSnapping::Instance() {
    static NullSnapping instance;
    return instance;
}

Platform::Task<> NullSnapping::SnapToNearest(Platform::CancellationToken) {
    return Platform::CompletedTask();
}
