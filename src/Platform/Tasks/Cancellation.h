#pragma once
// Cooperative cancellation: a source cancels, tokens observe, registrations run on cancel.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Platform {

// Ends a cancelled wait or task; awaiting code catches it to tell cancellation from failure.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace Detail {
struct CancellationState {
    bool cancelled = false;
    bool disposed = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
} // namespace Detail

// Unregisters its callback when destroyed (or on Dispose), so a late cancel never reaches a dead owner.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();

private:
    std::weak_ptr<Detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// A view of a source's state; the default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs the callback at once when already cancelled; otherwise when the source cancels.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Runs every registration once, in registration order. Does nothing after Dispose or a first Cancel.
    void Cancel();
    // Drops the registrations; tokens keep reporting the state they had.
    void Dispose();
    bool IsDisposed() const { return _state->disposed; }

private:
    std::shared_ptr<Detail::CancellationState> _state;
};

} // namespace Platform
