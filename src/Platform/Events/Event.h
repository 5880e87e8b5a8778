#pragma once
// A list of callbacks: add returns an id for remove; raising calls them in the order they were added.
// Adding or removing during a raise is safe: a removed handler is not called later in that raise, an
// added one is called from the next raise on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler handler) {
        const Id id = ++_nextId;
        _handlers->push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(*_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _handlers->clear(); }
    bool Empty() const { return _handlers->empty(); }
    std::size_t Count() const { return _handlers->size(); }

    void Invoke(Args... args) const {
        // Holds the list itself: a handler may destroy this event.
        const auto live = _handlers;
        const auto snapshot = *live;
        for (const auto& entry : snapshot) {
            if (!Contains(*live, entry.id)) continue;
            (*entry.handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;
    };
    static bool Contains(const std::vector<Entry>& handlers, Id id) {
        for (const auto& e : handlers)
            if (e.id == id) return true;
        return false;
    }

    std::shared_ptr<std::vector<Entry>> _handlers = std::make_shared<std::vector<Entry>>();
    Id _nextId = 0;
};

} // namespace Platform
