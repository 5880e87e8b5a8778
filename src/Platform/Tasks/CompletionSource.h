#pragma once
// CompletionSource<T>: a task completed from outside. The first result (value, error or cancellation)
// wins; later attempts return false. Any number of tasks may await it.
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

public:
    CompletionSource() : _state(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Await(_state); }
    auto operator co_await() const noexcept { return Awaiter{_state}; }
    bool IsCompleted() const { return _state->done; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        if (_state->done) return false;
        _state->value.emplace(std::move(value));
        return Complete();
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        if (_state->done) return false;
        _state->value.emplace();
        return Complete();
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->done) return false;
        _state->error = std::move(error);
        return Complete();
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

private:
    bool Complete() {
        _state->done = true;
        auto waiters = std::move(_state->waiters);
        for (auto handle : waiters)
            Scheduler::Current().Post(handle);
        return true;
    }

    std::shared_ptr<State> _state;
};

} // namespace Platform
