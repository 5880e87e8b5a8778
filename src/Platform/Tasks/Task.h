#pragma once
// Task<T>: a coroutine that starts when called and runs until its first suspension ("hot").
//
// Awaiting a task resumes the awaiter on the main thread when the task completes; its exception is
// rethrown there. The awaiter resumes through Scheduler::Post: before the completing call returns,
// unless that call itself runs inside a resumption, in which case right after that one suspends.
// A task is awaited at most once: a second co_await throws std::logic_error. A task that nobody
// awaits (dropped, or detached with Forget) frees its own frame when it completes and logs its
// exception as an unobserved task error; cancellation is not an error.
//
// A task started by a TaskScope, or a member coroutine of a class that owns one (a Component, say:
// anything with a public TaskLifetime()), and every task it awaits down the chain, is abandoned
// once that scope ends: from then on each of its co_await expressions throws OperationCanceledException as it
// resumes, so the coroutine only unwinds and never runs on into its owner. Destructors of its locals
// run during that unwinding and must not touch the owner.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Scheduler.h"

namespace Platform {

template <class T = void> class Task;

namespace Detail {

void ReportUnobserved(std::exception_ptr error);

struct PromiseBase;

// Wraps every co_await inside a task: checks on resumption that the task's scope still lives, and
// links an awaited task to the one awaiting it so the scope reaches down the chain.
template <class Inner> struct ScopedAwaiter {
    Inner inner;
    PromiseBase* promise;

    bool await_ready() { return inner.await_ready(); }
    template <class Handle> auto await_suspend(Handle handle) {
        if constexpr (requires { inner.Link(promise); }) inner.Link(promise);
        return inner.await_suspend(handle);
    }
    decltype(auto) await_resume();
};

template <class A> decltype(auto) AwaiterOf(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else
        return std::forward<A>(awaitable);
}

// An owner of tasks: its member coroutines are scoped to it.
template <class T>
concept TaskOwner = requires(const T& owner) {
    { owner.TaskLifetime() } -> std::convertible_to<std::weak_ptr<const void>>;
};

struct PromiseBase {
    PromiseBase() = default;
    // A member coroutine of a task owner: `self` is the object it was called on.
    template <class Self, class... Args>
    requires TaskOwner<std::remove_cvref_t<Self>>
    explicit PromiseBase(Self& self, Args&&...) : scoped(true), scope(self.TaskLifetime()) {}

    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool awaited = false;
    PromiseBase* parent = nullptr; // the task awaiting this one, while it does
    bool scoped = false;           // started by a TaskScope, whose life `scope` follows
    std::weak_ptr<const void> scope;

    // Whether the scope of this task, or of a task awaiting it, has ended.
    bool Abandoned() const {
        for (const PromiseBase* p = this; p; p = p->parent)
            if (p->scoped) return p->scope.expired();
        return false;
    }

    template <class A> auto await_transform(A&& awaitable) {
        using Raw = decltype(AwaiterOf(std::forward<A>(awaitable)));
        // A temporary awaiter is kept by value, a named one by reference.
        using Inner = std::conditional_t<std::is_rvalue_reference_v<Raw>, std::remove_cvref_t<Raw>, Raw>;
        return ScopedAwaiter<Inner>{AwaiterOf(std::forward<A>(awaitable)), this};
    }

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

template <class Inner> decltype(auto) ScopedAwaiter<Inner>::await_resume() {
    // The inner awaiter finishes first (it may free a frame or rethrow its own error). A task whose
    // scope has ended goes no further, not even into a handler for that error.
    try {
        if constexpr (std::is_void_v<decltype(inner.await_resume())>) {
            inner.await_resume();
            if (promise->Abandoned()) throw OperationCanceledException();
        } else {
            decltype(auto) result = inner.await_resume();
            if (promise->Abandoned()) throw OperationCanceledException();
            return result;
        }
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        if (promise->Abandoned()) throw OperationCanceledException();
        throw;
    }
}

template <class T> struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    T Take() {
        if (error) std::rethrow_exception(std::exchange(error, nullptr));
        return std::move(*value);
    }
};

template <> struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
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

    // Throws std::logic_error when the task was awaited before.
    auto operator co_await() & { return MarkAwaited(); }
    auto operator co_await() && { return MarkAwaited(); }

    // The coroutine's bookkeeping, for the task library itself (TaskScope).
    Detail::PromiseBase* Promise() const { return _handle ? &_handle.promise() : nullptr; }

    // A completed task's result; rethrows its error. Only for tests and code that knows it is done.
    T Result() { return _handle.promise().Take(); }

private:
    struct Awaiter {
        Handle handle;
        Detail::PromiseBase* awaiting = nullptr;
        void Link(Detail::PromiseBase* promise) { awaiting = promise; }
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> continuation) noexcept {
            handle.promise().continuation = continuation;
            handle.promise().parent = awaiting;
        }
        T await_resume() {
            if (!handle) throw std::logic_error("An empty task was awaited");
            handle.promise().parent = nullptr;
            if (!handle.promise().detached) return handle.promise().Take();
            // The owner let go while this awaited: nobody else will free the frame.
            struct Free {
                Handle frame;
                ~Free() { frame.destroy(); }
            } free{handle};
            return handle.promise().Take();
        }
    };

    Awaiter MarkAwaited() {
        if (_handle && std::exchange(_handle.promise().awaited, true))
            throw std::logic_error("A task was awaited a second time");
        return Awaiter{_handle};
    }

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

// Resumes at once; in an abandoned task it throws OperationCanceledException instead, so code after a
// caught failure learns whether its owner still lives: `catch (...) { ... } co_await Checkpoint();`
inline std::suspend_never Checkpoint() {
    return {};
}

// A task that is already complete.
inline Task<> CompletedTask() {
    co_return;
}
template <class T> Task<T> FromResult(T value) {
    co_return value;
}

} // namespace Platform
