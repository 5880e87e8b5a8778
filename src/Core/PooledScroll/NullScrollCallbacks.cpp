/*
 * Lets a one-screen scroll await its animations the same way whether or not it has them.
 */
#include "Core/PooledScroll/NullScrollCallbacks.h"

NullScrollCallbacks& NullScrollCallbacks::Instance() {
    static NullScrollCallbacks instance;
    return instance;
}

Platform::Task<> NullScrollCallbacks::OnOpen(IScrollableObject&, Platform::CancellationToken) {
    return Platform::CompletedTask();
}

// Neither view is touched, so showing and hiding them cannot depend on this call.
Platform::Task<> NullScrollCallbacks::OnMove(bool, IScrollableObject&, IScrollableObject&,
                                             Platform::CancellationToken) {
    return Platform::CompletedTask();
}

Platform::Task<> NullScrollCallbacks::OnCantMove(bool, IScrollableObject&, Platform::CancellationToken) {
    return Platform::CompletedTask();
}
