#pragma once
// A list of callbacks raised together: add returns an id for remove, or Subscribe gives a handle
// that removes its callback when it goes, so a destroyed subscriber never hears a late event.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

// Removes its callback from the event when destroyed; outliving the event is harmless.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::function<void()> remove) : _remove(std::move(remove)) {}
    EventSubscription(EventSubscription&& other) noexcept : _remove(std::exchange(other._remove, nullptr)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _remove = std::exchange(other._remove, nullptr);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Dispose(); }

    void Dispose() {
        if (auto remove = std::exchange(_remove, nullptr)) remove();
    }

private:
    std::function<void()> _remove;
};

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    std::uint64_t Add(Handler handler) {
        const auto id = ++_state->nextId;
        _state->handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(_state->handlers, [id](const auto& entry) { return entry.first == id; });
    }
    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        const auto id = Add(std::move(handler));
        std::weak_ptr<State> weak = _state;
        return EventSubscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->handlers, [id](const auto& entry) { return entry.first == id; });
        });
    }

    // Calls the handlers present when raising began, skipping any that a handler removes meanwhile.
    void Invoke(Args... args) const {
        if (_state->handlers.empty()) return;
        auto keepAlive = _state;
        const auto handlers = keepAlive->handlers;
        for (const auto& [id, handler] : handlers)
            if (keepAlive->Contains(id)) handler(args...);
    }
    std::size_t Count() const { return _state->handlers.size(); }
    void Clear() { _state->handlers.clear(); }

private:
    struct State {
        std::uint64_t nextId = 0;
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        bool Contains(std::uint64_t id) const {
            for (const auto& entry : handlers)
                if (entry.first == id) return true;
            return false;
        }
    };
    std::shared_ptr<State> _state;
};

} // namespace Platform
