#pragma once
// The handle of one subscription to an Event, a UIEvent or a SignalBus signal: the handler is removed
// when the handle is destroyed (or on Unsubscribe), so a destroyed subscriber never receives a late
// call. Safe to outlive what it subscribed to, and to destroy from inside a raise: the handler is not
// called later in that raise.
#include <functional>
#include <utility>

namespace Platform {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
    ~Subscription() { Unsubscribe(); }
    Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            _unsubscribe = std::exchange(other._unsubscribe, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Unsubscribe() {
        if (auto unsubscribe = std::exchange(_unsubscribe, {})) unsubscribe();
    }
    bool IsSubscribed() const { return static_cast<bool>(_unsubscribe); }

private:
    std::function<void()> _unsubscribe;
};

} // namespace Platform
