/*
 * Checks how subscriptions behave while a raise is running. The first two tests send the same
 * handlers through Event, UIEvent and SignalBus by way of a table of subscribe and raise
 * callables, so a difference in behaviour shows up under the kind's name. The last two use Event
 * directly to let a handle outlive its event and to destroy an event from inside its own handler.
 * A Subscription owns its registration: dropping the handle ends it, so the tests hold each handle
 * in a local for as long as its handler should count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Di/SignalBus.h"
#include "Platform/Events/Event.h"
#include "Platform/UI/UIEvent.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

struct Ping {};

// The three kinds of event behind one face, so each case runs on all of them.
struct Raiser {
    const char* name;
    std::function<Subscription(std::function<void()>)> subscribe;
    std::function<void()> raise;
    bool raiserSeesErrors;
};

// The lambdas capture the three arguments by reference, so those must outlive the returned vector.
// Ping is declared here, before a case can subscribe to it or fire it.
std::vector<Raiser> Raisers(Event<>& event, UIEvent<>& uiEvent, SignalBus& bus) {
    bus.DeclareSignal<Ping>();
    return {
        {"Event", [&](std::function<void()> h) { return event.Subscribe(std::move(h)); },
         [&] { event.Invoke(); }, true},
        {"UIEvent", [&](std::function<void()> h) { return uiEvent.AddListener(std::move(h)); },
         [&] { uiEvent.Invoke(); }, false},
        {"SignalBus",
         [&](std::function<void()> h) {
             return bus.Subscribe<Ping>([h = std::move(h)](const Ping&) { h(); });
         },
         [&] { bus.Fire(Ping{}); }, true},
    };
}

} // namespace

TEST(Subscriptions, HandlersRunInOrderAndChangesDuringARaiseWaitForTheNextOne) {
    Event<> event;
    UIEvent<> uiEvent;
    SignalBus bus;
    for (const auto& r : Raisers(event, uiEvent, bus)) {
        std::vector<std::string> calls;
        std::optional<Subscription> second, added;
        auto first = r.subscribe([&] {
            calls.push_back("first");
            second.reset(); // its handle goes out of scope mid-raise: not called later in it
            // The check on added keeps the second raise from subscribing again. That raise
            // therefore calls first and then the handler added during the one before.
            if (!added) added = r.subscribe([&] { calls.push_back("added"); });
        });
        second = r.subscribe([&] { calls.push_back("second"); });
        r.raise();
        EXPECT_EQ(calls, std::vector<std::string>{"first"}) << r.name;
        calls.clear();
        r.raise();
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"})) << r.name;
    }
}

TEST(Subscriptions, AThrowingHandlerLetsTheOthersRunThenReachesTheRaiserOrTheLog) {
    Event<> event;
    UIEvent<> uiEvent;
    SignalBus bus;
    for (const auto& r : Raisers(event, uiEvent, bus)) {
        TestSupport::LogCapture log;
        int reached = 0;
        auto throwing = r.subscribe([] { throw std::runtime_error("handler broke"); });
        // Two handlers fail because a raise can pass on a single exception. Where the raiser sees
        // errors, it gets the first one, the runtime_error, and the logic_error goes to the log;
        // UIEvent logs both.
        auto second = r.subscribe([] { throw std::logic_error("another failure"); });
        auto after = r.subscribe([&] { ++reached; });
        if (r.raiserSeesErrors)
            EXPECT_THROW(r.raise(), std::runtime_error) << r.name;
        else
            EXPECT_NO_THROW(r.raise()) << r.name;
        EXPECT_EQ(reached, 1) << r.name;
        EXPECT_EQ(log.Contains("handler broke"), !r.raiserSeesErrors) << r.name;
        EXPECT_TRUE(log.Contains("another failure")) << r.name << ": no error is lost";
    }
}

TEST(Subscriptions, AHandleEndingItsOwnSubscriptionOrOutlivingTheEventIsSafe) {
    std::optional<Subscription> self;
    // Both handles are declared outside the block, so they still exist when the event is destroyed
    // at its end.
    Subscription survivor;
    std::vector<std::string> calls;
    {
        auto event = std::make_unique<Event<>>();
        self = event->Subscribe([&] {
            calls.push_back("self");
            self.reset(); // ends the running handler's own subscription
        });
        survivor = event->Subscribe([&] { calls.push_back("survivor"); });
        event->Invoke();
        event->Invoke();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "survivor", "survivor"}));
    survivor.Unsubscribe(); // the event is gone: nothing to do, nothing to crash
    EXPECT_FALSE(survivor.IsSubscribed());
}

TEST(Subscriptions, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    auto first = event->Subscribe([&] {
        calls.push_back("first");
        event.reset();
    });
    // This handle stays alive, so its handler still runs after the event is gone. In the first
    // test the handle itself was dropped, and that did stop the call.
    auto second = event->Subscribe([&] { calls.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "the raise runs on its snapshot";
}
