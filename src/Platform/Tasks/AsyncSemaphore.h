#pragma once
// A counting semaphore whose wait never blocks the thread: waiters queue and take free slots in order.
#include <deque>

#include "Platform/Tasks/CompletionSource.h"

namespace Platform {

class AsyncSemaphore {
public:
    explicit AsyncSemaphore(int slots) : _free(slots) {}

    // Completes once a slot is taken; the caller must Release it.
    Task<> WaitAsync() {
        if (_free > 0) {
            --_free;
            return CompletedTask();
        }
        _waiters.emplace_back();
        return _waiters.back().GetTask();
    }
    // Hands the slot to the oldest waiter, or frees it.
    void Release() {
        if (_waiters.empty()) {
            ++_free;
            return;
        }
        auto next = std::move(_waiters.front());
        _waiters.pop_front();
        next.TrySetResult();
    }
    int CurrentCount() const { return _free; }
    std::size_t Waiting() const { return _waiters.size(); }

private:
    int _free;
    std::deque<CompletionSource<>> _waiters;
};

} // namespace Platform
