#pragma once
// A list of listeners a widget raises (a button's click, a toggle's new value), called in the order
// they were added.
//
// Invoke works on a snapshot: a listener added during an invocation runs from the next one on, and a
// listener removed during an invocation is not called for the rest of it. A listener that throws is
// reported in the log and the others still run, so one faulty screen does not silence a button.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Log/Log.h"

namespace Platform {

using ListenerId = std::uint64_t;

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        _listeners.push_back({++_nextId, std::make_shared<Listener>(std::move(listener))});
        return _nextId;
    }
    // Returns whether the id was registered.
    bool RemoveListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) {
            if (!IsRegistered(entry.id)) continue;
            try {
                (*entry.listener)(args...);
            } catch (const std::exception& e) {
                Log::Error("UI event listener failed: {}", e.what());
            } catch (...) {
                Log::Error("UI event listener failed with an unknown error");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener; // shared so a listener that removes itself lives until it returns
    };

    bool IsRegistered(ListenerId id) const {
        return std::any_of(_listeners.begin(), _listeners.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _listeners;
    ListenerId _nextId = 0;
};

} // namespace Platform
