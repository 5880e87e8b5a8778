#pragma once
// Starts work that gives a task: an error raised by the call itself, before any task is given,
// becomes the failure of the task returned instead.
#include <exception>
#include <utility>

#include "Platform/Tasks/Task.h"

namespace Platform {

namespace Detail {
inline Task<> Faulted(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}
} // namespace Detail

template <class F, class... Args> Task<> Guarded(F&& start, Args&&... args) {
    try {
        return std::forward<F>(start)(std::forward<Args>(args)...);
    } catch (...) {
        return Detail::Faulted(std::current_exception());
    }
}

} // namespace Platform
