#pragma once
// Signals by type: declared once, fired synchronously to every subscriber in subscription order.
//
// Subscribe returns the same Subscription handle as Event, and a fire follows the same policy (see
// Event.h): a handler unsubscribed during a fire is not called later in that fire, one subscribed
// during a fire is first called by the next, and a handler that throws does not stop the others: its
// error reaches the caller of Fire once they all ran. Main thread only.
//
//   bus.DeclareSignal<MergeSignal>();
//   auto subscription = bus.Subscribe<MergeSignal>([](const MergeSignal& s) { ... });
//   bus.BindSignal<MergeSignal>().ToMethod<AnalyticStrategy>(&AnalyticStrategy::Merge);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Platform/Di/DiError.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"

namespace Platform {

class SignalBus {
public:
    template <class T> class Binder;

    // Without a container, BindSignal is unavailable.
    SignalBus() = default;
    explicit SignalBus(DiContainer& container) : _container(&container) {}
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    // Declaring a signal again does nothing.
    template <class T> void DeclareSignal() {
        if (!_channels.contains(typeid(T))) _channels.emplace(typeid(T), std::make_shared<Channel>());
    }
    template <class T> bool IsDeclared() const { return _channels.contains(typeid(T)); }

    // Throws DiError when the signal is not declared.
    template <class T> Subscription Subscribe(std::function<void(const T&)> handler) {
        return ChannelOf(typeid(T), "subscribed to")
            ->Subscribe([handler = std::move(handler)](const void* signal) {
                handler(*static_cast<const T*>(signal));
            });
    }

    // Throws DiError when the signal is not declared.
    template <class T> void Fire(const T& signal) {
        // Held: a handler may end the bus.
        const auto channel = ChannelOf(typeid(T), "fired");
        channel->Invoke(&signal);
    }

    // Routes the signal to a method of an instance the container gives, resolved when the signal first
    // fires. Needs a bus made with a container.
    template <class T> Binder<T> BindSignal() {
        if (!_container)
            throw DiError("The signal " + DiError::Describe(typeid(T), "") +
                          " was bound on a signal bus made without a container");
        ChannelOf(typeid(T), "bound");
        return Binder<T>(*this);
    }

private:
    using Channel = Event<const void*>;

    std::shared_ptr<Channel> ChannelOf(std::type_index type, const char* action);

    DiContainer* _container = nullptr;
    std::map<std::type_index, std::shared_ptr<Channel>> _channels;
    std::vector<Subscription> _bound;
};

template <class T> class SignalBus::Binder {
public:
    // Method is any member of Target callable with the signal (by value or const reference); Target is
    // resolved with the id.
    template <class Target, class Method> void ToMethod(Method Target::*method, std::string id = {}) {
        auto target = std::make_shared<Lazy<Target>>(*_bus._container, std::move(id));
        _bus._bound.push_back(_bus.Subscribe<T>([target, method](const T& signal) {
            const auto& instance = target->Value();
            if (!instance)
                throw DiError("The handler " + DiError::Describe(typeid(Target), "") + " of the signal " +
                              DiError::Describe(typeid(T), "") + " resolved to null");
            std::invoke(method, *instance, signal);
        }));
    }

private:
    friend class SignalBus;
    explicit Binder(SignalBus& bus) : _bus(bus) {}
    SignalBus& _bus;
};

} // namespace Platform
