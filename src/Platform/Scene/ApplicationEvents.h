#pragma once
// The application's lifecycle notifications, raised by the runtime from the window system.
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

enum class ApplicationEvent { Pause, Resume, Focus, FocusLost, Quit };

class ApplicationEvents {
public:
    using Handler = std::function<void(ApplicationEvent)>;
    // Returns an id for Unsubscribe.
    std::uint64_t Subscribe(Handler handler) {
        _handlers.emplace_back(++_nextId, std::move(handler));
        return _nextId;
    }
    void Unsubscribe(std::uint64_t id) {
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    void Raise(ApplicationEvent event) {
        auto handlers = _handlers; // a handler may unsubscribe
        for (auto& [id, handler] : handlers)
            handler(event);
    }

private:
    std::vector<std::pair<std::uint64_t, Handler>> _handlers;
    std::uint64_t _nextId = 0;
};

} // namespace Platform
