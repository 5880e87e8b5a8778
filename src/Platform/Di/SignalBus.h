#pragma once
// Signals by type: declared once, fired synchronously to every subscriber in subscription order.
//
// A handler unsubscribed during a fire is not called later in that fire; one subscribed during a fire
// is first called by the next fire. An exception from a handler propagates to the caller of Fire and
// the remaining handlers of that fire are skipped. Main thread only.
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
#include "Platform/Di/SignalSubscription.h"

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
    template <class T> void DeclareSignal() { _state->channels.try_emplace(typeid(T)); }
    template <class T> bool IsDeclared() const { return _state->channels.contains(typeid(T)); }

    // Throws DiError when the signal is not declared.
    template <class T> [[nodiscard]] SignalSubscription Subscribe(std::function<void(const T&)> handler) {
        Channel& channel = ChannelOf(typeid(T), "subscribed to");
        const std::uint64_t id = ++_state->nextId;
        channel.handlers.push_back(
            std::make_shared<Handler>(Handler{id, [handler = std::move(handler)](const void* signal) {
                                                  handler(*static_cast<const T*>(signal));
                                              }}));
        return SignalSubscription(
            [weak = std::weak_ptr<State>(_state), type = std::type_index(typeid(T)), id] {
                if (auto state = weak.lock()) Remove(*state, type, id);
            });
    }
    void Unsubscribe(SignalSubscription& subscription) { subscription.Unsubscribe(); }

    // Throws DiError when the signal is not declared.
    template <class T> void Fire(const T& signal) {
        // A snapshot: subscriptions made during the fire wait for the next one.
        const auto handlers = ChannelOf(typeid(T), "fired").handlers;
        for (const auto& handler : handlers)
            if (handler->active) handler->call(&signal);
    }

    // Routes the signal to a method of an instance the container gives, resolved when the signal first
    // fires. Needs a bus made with a container.
    template <class T> Binder<T> BindSignal() {
        if (!_container)
            throw DiError("SignalBus: " + DiError::Describe(typeid(T), "") + " is bound without a container");
        ChannelOf(typeid(T), "bound");
        return Binder<T>(*this);
    }

private:
    struct Handler {
        std::uint64_t id;
        std::function<void(const void*)> call;
        bool active = true;
    };
    struct Channel {
        std::vector<std::shared_ptr<Handler>> handlers;
    };
    struct State {
        std::map<std::type_index, Channel> channels;
        std::uint64_t nextId = 0;
    };

    Channel& ChannelOf(std::type_index type, const char* action);
    static void Remove(State& state, std::type_index type, std::uint64_t id);

    DiContainer* _container = nullptr;
    std::shared_ptr<State> _state = std::make_shared<State>();
    std::vector<SignalSubscription> _bound; // after _state: unsubscribes first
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
                throw DiError("SignalBus: the handler " + DiError::Describe(typeid(Target), "") + " of " +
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
