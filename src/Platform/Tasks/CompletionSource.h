#pragma once
// CompletionSource<T>: a task completed from outside. The first result (value, error or cancellation)
// wins; later attempts return false. Any number of tasks may await it. Copies share one result.
//
// Completing resumes the waiters through Scheduler::Post: before TrySet... returns, unless it is
// called inside a resumption, in which case right after that one suspends. When the last copy goes
// away uncompleted, its waiters end with OperationCanceledException instead of waiting for ever.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Platform {

namespace Detail {
struct Unit {};
template <class T> using StoredValue = std::conditional_t<std::is_void_v<T>, Unit, T>;
} // namespace Detail

template <class T = void> class CompletionSource {
    struct State {
        std::optional<Detail::StoredValue<T>> value;
        std::exception_ptr error;
        bool done = false;
        std::vector<std::coroutine_handle<>> waiters;
    };

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->done; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
        T await_resume() const {
            if (state->error) std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>) return *state->value;
        }
    };

    static Task<T> Await(std::shared_ptr<State> state) {
        Awaiter awaiter{std::move(state)};
        co_return co_await awaiter;
    }

    static bool Complete(State& state) {
        state.done = true;
        auto waiters = std::move(state.waiters);
        for (auto handle : waiters)
            Scheduler::Current().Post(handle);
        return true;
    }

    // Held by the copies of the source only, not by the waiters: its end is the source's end.
    struct Owner {
        std::shared_ptr<State> state = std::make_shared<State>();
        Owner() = default;
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        ~Owner() {
            if (state->done) return;
            state->error = std::make_exception_ptr(OperationCanceledException());
            Complete(*state);
        }
    };

public:
    CompletionSource() : _owner(std::make_shared<Owner>()) {}

    Task<T> GetTask() const { return Await(Shared()); }
    auto operator co_await() const noexcept { return Awaiter{Shared()}; }
    bool IsCompleted() const { return _owner->state->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (IsCompleted()) return false;
        _owner->state->value.emplace(std::move(value));
        return Complete(*_owner->state);
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        if (IsCompleted()) return false;
        _owner->state->value.emplace();
        return Complete(*_owner->state);
    }
    bool TrySetException(std::exception_ptr error) {
        if (IsCompleted()) return false;
        _owner->state->error = std::move(error);
        return Complete(*_owner->state);
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    const std::shared_ptr<State>& Shared() const { return _owner->state; }

    std::shared_ptr<Owner> _owner;
};

} // namespace Platform
