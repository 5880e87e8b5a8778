/*
 * Passes one slot between callers; _free stays false while Release hands it to a waiter, so no
 * newcomer can take it first.
 */
#include "Platform/Tasks/AsyncLock.h"

namespace Platform {

Task<> AsyncLock::WaitAsync() {
    if (_free) {
        _free = false;
        return CompletedTask();
    }
    _waiters.emplace_back();
    return _waiters.back().GetTask();
}

void AsyncLock::Release() {
    if (_waiters.empty()) {
        _free = true;
        return;
    }
    auto next = std::move(_waiters.front());
    // Removed before it completes, since completing may resume the waiter at once and that may
    // call Release again.
    _waiters.pop_front();
    next.TrySetResult();
}

} // namespace Platform
