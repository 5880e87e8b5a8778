#pragma once
// A list of listeners a widget raises (a button's click, a toggle's new value): an Event under the
// widget toolkit's names, with the same Subscription handle and the same policy (see Event.h). The
// widget has nobody to report a listener's error to, so Invoke logs it: one faulty screen does not
// silence a button, nor break the input system that delivered the tap.
#include "Platform/Events/Event.h"

namespace Platform {

template <class... Args> class UIEvent : public Event<Args...> {
public:
    Subscription AddListener(typename Event<Args...>::Handler listener) {
        return this->Subscribe(std::move(listener));
    }
    void RemoveAllListeners() { this->Clear(); }
    std::size_t ListenerCount() const { return this->Count(); }

    void Invoke(Args... args) const {
        try {
            Event<Args...>::Invoke(args...);
        } catch (...) {
            Event<Args...>::LogError(std::current_exception());
        }
    }
};

} // namespace Platform
