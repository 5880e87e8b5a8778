#pragma once
// A one-slot semaphore whose wait never blocks the thread: waiters queue and take the slot in order.
#include <deque>
#include <memory>

#include "Platform/Tasks/CompletionSource.h"

namespace Platform {

class AsyncLock {
public:
    // Completes once the slot is taken; the caller must Release it.
    Task<> WaitAsync();
    // Hands the slot to the oldest waiter, or frees it.
    void Release();
    int CurrentCount() const { return _free ? 1 : 0; }
    std::size_t Waiting() const { return _waiters.size(); }

private:
    bool _free = true;
    std::deque<CompletionSource<>> _waiters;
};

} // namespace Platform
