/*
 * Answers a move request with a finished task, leaving the scroll's position unchanged.
 */
#include "Core/PooledScroll/NullScrollMover.h"

NullScrollMover& NullScrollMover::Instance() {
    static NullScrollMover instance;
    return instance;
}

Platform::Task<> NullScrollMover::MoveTo(float, float, Platform::CancellationToken) {
    return Platform::CompletedTask();
}
