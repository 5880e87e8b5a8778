#pragma once
// A list of handlers, called in subscription order. Subscribe returns the Subscription handle that
// removes its handler when it goes; keep it as long as the handler should run.
//
// The one policy of Event, UIEvent and SignalBus:
//  - Invoke works on a snapshot: a handler subscribed during a raise is first called by the next one;
//    one unsubscribed during a raise (its handle destroyed, say) is not called later in that raise.
//  - A handler may destroy the event it is called from; the raise finishes on its snapshot.
//  - A handler that throws never stops the others: every handler of the raise runs, then the first
//    error is rethrown to the raiser (later ones in the same raise are logged). A raiser with nobody
//    to report to logs it instead: a widget's UIEvent does.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Log/Log.h"

namespace Platform {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
        _entries->push_back(entry);
        return Subscription([list = std::weak_ptr<List>(_entries), weak = std::weak_ptr<Entry>(entry)] {
            auto entry = weak.lock();
            if (!entry) return;
            entry->active = false;
            if (auto entries = list.lock()) std::erase(*entries, entry);
        });
    }
    // Drops every handler; their handles then do nothing.
    void Clear() {
        for (auto& entry : *_entries)
            entry->active = false;
        _entries->clear();
    }
    bool Empty() const { return _entries->empty(); }
    std::size_t Count() const { return _entries->size(); }

    void Invoke(Args... args) const {
        const auto snapshot = *_entries;
        std::exception_ptr first;
        for (const auto& entry : snapshot) {
            if (!entry->active) continue;
            try {
                entry->handler(args...);
            } catch (...) {
                if (!first)
                    first = std::current_exception();
                else
                    LogError(std::current_exception());
            }
        }
        if (first) std::rethrow_exception(first);
    }

    static void LogError(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("An event handler failed: {}", e.what());
        } catch (...) {
            Log::Error("An event handler failed with an unknown error");
        }
    }

private:
    struct Entry {
        Handler handler; // shared with the snapshot, so a handler that unsubscribes lives until it returns
        bool active = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<List> _entries = std::make_shared<List>();
};

} // namespace Platform
