#pragma once
// The handle of one signal subscription: unsubscribes when destroyed (or on Unsubscribe), so a
// destroyed subscriber never receives a late signal. Safe to outlive its bus.
#include <functional>

namespace Platform {

class SignalSubscription {
public:
    SignalSubscription() = default;
    explicit SignalSubscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    ~SignalSubscription() { Unsubscribe(); }
    SignalSubscription(SignalSubscription&& other) noexcept
        : _unsubscribe(std::exchange(other._unsubscribe, {})) {}
    SignalSubscription& operator=(SignalSubscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _unsubscribe = std::exchange(other._unsubscribe, {});
        }
        return *this;
    }
    SignalSubscription(const SignalSubscription&) = delete;
    SignalSubscription& operator=(const SignalSubscription&) = delete;

    void Unsubscribe() {
        if (auto unsubscribe = std::exchange(_unsubscribe, {})) unsubscribe();
    }
    bool IsSubscribed() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

} // namespace Platform
