#pragma once
// Task<T>: a coroutine that starts when called and runs until its first suspension ("hot").
//
// Awaiting a task resumes the awaiter on the main thread when the task completes; its exception is
// rethrown there. A task that nobody awaits (dropped, or detached with Forget) frees its own frame
// when it completes and logs its exception as an unobserved task error; cancellation is not an error.
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "Platform/Tasks/Scheduler.h"

namespace Platform {

template <class T = void> class Task;

namespace Detail {

void ReportUnobserved(std::exception_ptr error);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise> void await_suspend(std::coroutine_handle<Promise> self) noexcept {
            PromiseBase& promise = self.promise();
            if (promise.continuation) {
                // The awaiter frees this frame; nothing here may touch it after the post.
                Scheduler::Current().Post(promise.continuation);
            } else if (promise.detached) {
                if (promise.error) ReportUnobserved(promise.error);
                self.destroy();
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T Take() {
        if (error) std::rethrow_exception(std::exchange(error, nullptr));
        return std::move(*value);
    }
};

template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Take() {
        if (error) std::rethrow_exception(std::exchange(error, nullptr));
    }
};

} // namespace Detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using value_type = T;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return !_handle || _handle.done(); }
    bool IsFaulted() const { return _handle && _handle.done() && _handle.promise().error; }

    // Lets the task run on by itself; it frees its frame and reports its error when it ends.
    void Forget() { Release(); }

    auto operator co_await() & noexcept { return Awaiter{_handle}; }
    auto operator co_await() && noexcept { return Awaiter{_handle}; }

    // A completed task's result; rethrows its error. Only for tests and code that knows it is done.
    T Result() { return _handle.promise().Take(); }

private:
    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept {
            handle.promise().continuation = awaiting;
        }
        T await_resume() {
            if (!handle) throw std::logic_error("awaited an empty task");
            if (!handle.promise().detached) return handle.promise().Take();
            // The owner let go while this awaited: nobody else will free the frame.
            struct Free {
                Handle frame;
                ~Free() { frame.destroy(); }
            } free{handle};
            return handle.promise().Take();
        }
    };

    void Release() {
        if (!_handle) return;
        auto handle = std::exchange(_handle, nullptr);
        if (handle.done()) {
            if (handle.promise().error) Detail::ReportUnobserved(handle.promise().error);
            handle.destroy();
        } else {
            handle.promise().detached = true;
        }
    }

    Handle _handle;
};

namespace Detail {
template <class T> Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace Detail

// A task that is already complete.
inline Task<> CompletedTask() {
    co_return;
}
template <class T> Task<T> FromResult(T value) {
    co_return value;
}

} // namespace Platform
