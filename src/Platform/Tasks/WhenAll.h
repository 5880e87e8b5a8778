/*
 * Awaits the given tasks one by one in list order. They are already running when passed in, so the
 * order decides only how their outcomes are collected. A failure does not cut the loop short.
 */
#pragma once
// WhenAll: completes when every given task has completed; rethrows the first error after that.
#include <exception>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Platform {

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (...) {
            // First in the list, not in time: if both task 0 and task 2 fail, task 0's error is
            // rethrown even when task 2 failed earlier.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

inline Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

template <class... Tasks>
requires(sizeof...(Tasks) > 1 &&
         (std::is_same_v<std::decay_t<Tasks>, Task<>> && ...)) Task<> WhenAll(Tasks&&... tasks) {
    // Named tasks are moved from too, leaving the caller's variables empty.
    std::vector<Task<>> list;
    (list.push_back(std::move(tasks)), ...);
    return WhenAll(std::move(list));
}

} // namespace Platform
