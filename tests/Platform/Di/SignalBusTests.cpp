/*
 * Checks signals that are declared on a bus by type, then subscribed to and fired, with the
 * handlers run before Fire returns. A subscription lasts as long as its handle, so the tests keep
 * the handles in variables, and most record the calls in a vector to compare their order. A signal
 * can also be bound to a method of an object that the container makes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"

using namespace Platform;

namespace {

struct MergeSignal {
    std::string result;
};
struct PopupOpenedSignal {
    std::string name;
};
struct UndeclaredSignal {};

// One handler takes its signal by const reference and the other by value; ToMethod has to accept
// both.
struct AnalyticStrategy {
    std::vector<std::string> events;
    void Merge(const MergeSignal& signal) { events.push_back("merge " + signal.result); }
    void PopupOpened(PopupOpenedSignal signal) { events.push_back("popup " + signal.name); }
};

} // namespace

TEST(SignalBus, FiresSynchronouslyInSubscriptionOrder) {
    SignalBus bus;
    bus.DeclareSignal<MergeSignal>();
    bus.DeclareSignal<PopupOpenedSignal>();
    std::vector<std::string> calls;
    auto first =
        bus.Subscribe<MergeSignal>([&](const MergeSignal& s) { calls.push_back("first " + s.result); });
    // Subscribed between the two merge handlers yet absent from the expected calls, as a fire
    // reaches only the handlers of its own type.
    auto other =
        bus.Subscribe<PopupOpenedSignal>([&](const PopupOpenedSignal&) { calls.push_back("popup"); });
    auto second =
        bus.Subscribe<MergeSignal>([&](const MergeSignal& s) { calls.push_back("second " + s.result); });

    bus.Fire(MergeSignal{"Steam"});
    EXPECT_EQ(calls, (std::vector<std::string>{"first Steam", "second Steam"}));
}

TEST(SignalBus, SubscriptionsChangedDuringAFire) {
    SignalBus bus;
    bus.DeclareSignal<MergeSignal>();
    std::vector<std::string> calls;
    // Optional, so that the first handler can end one subscription and start another in the middle
    // of a fire.
    std::optional<Subscription> later;
    std::optional<Subscription> added;

    auto first = bus.Subscribe<MergeSignal>([&](const MergeSignal&) {
        calls.push_back("first");
        later.reset(); // unsubscribes a handler further down this fire
        // A repeat on the second fire would replace the handle, ending the old subscription before
        // its turn, while the new one would have to wait for another fire.
        if (!added)
            added.emplace(bus.Subscribe<MergeSignal>([&](const MergeSignal&) { calls.push_back("added"); }));
    });
    // Declared before it is assigned, because the handler refers to the variable that will hold
    // its own handle.
    Subscription self;
    self = bus.Subscribe<MergeSignal>([&](const MergeSignal&) {
        calls.push_back("self");
        self.Unsubscribe(); // its own handler, while it runs
    });
    later.emplace(bus.Subscribe<MergeSignal>([&](const MergeSignal&) { calls.push_back("later"); }));

    bus.Fire(MergeSignal{});
    // "later" was cancelled before its turn and "added" joined too late for this fire; the next
    // one runs "added" but no longer "self".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    bus.Fire(MergeSignal{});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(SignalBus, SubscriptionHandleUnsubscribesWhenDestroyedAndMayOutliveTheBus) {
    // Declared outside the block, so it is destroyed after the bus.
    Subscription survivor;
    {
        SignalBus bus;
        bus.DeclareSignal<MergeSignal>();
        int calls = 0;
        {
            auto scoped = bus.Subscribe<MergeSignal>([&](const MergeSignal&) { ++calls; });
            bus.Fire(MergeSignal{});
        }
        bus.Fire(MergeSignal{});
        EXPECT_EQ(calls, 1);
        survivor = bus.Subscribe<MergeSignal>([](const MergeSignal&) {});
    }
    // The handle still counts as subscribed after the bus has ended, until Unsubscribe is called
    // on it.
    EXPECT_TRUE(survivor.IsSubscribed());
    survivor.Unsubscribe(); // the bus is gone: nothing to do, nothing to crash
    EXPECT_FALSE(survivor.IsSubscribed());
}

TEST(SignalBus, UndeclaredSignalIsAnErrorNamingTheType) {
    SignalBus bus;
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { bus.Fire(UndeclaredSignal{}); },
             [&] {
                 [[maybe_unused]] auto s = bus.Subscribe<UndeclaredSignal>([](const UndeclaredSignal&) {});
             },
         }) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const DiError& e) {
            // The closing quote in the searched text pins the end of the type name, while a
            // namespace in front of it may vary.
            EXPECT_NE(std::string(e.what()).find("UndeclaredSignal' was"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("never declared"), std::string::npos) << e.what();
        }
    }
}

TEST(SignalBus, BoundMethodResolvesItsHandlerWhenTheSignalFirstFires) {
    DiContainer container;
    int made = 0;
    container.Bind<AnalyticStrategy>()
        .FromFactory([&](DiContainer&) {
            ++made;
            return std::make_shared<AnalyticStrategy>();
        })
        .AsSingle();
    SignalBus bus(container);
    bus.DeclareSignal<MergeSignal>();
    bus.DeclareSignal<PopupOpenedSignal>();
    // No handle is kept here, unlike with Subscribe: the binding stays in force through all the
    // fires below.
    bus.BindSignal<MergeSignal>().ToMethod<AnalyticStrategy>(&AnalyticStrategy::Merge);
    bus.BindSignal<PopupOpenedSignal>().ToMethod<AnalyticStrategy>(&AnalyticStrategy::PopupOpened);
    container.Start();
    EXPECT_EQ(made, 0);

    bus.Fire(MergeSignal{"Steam"});
    bus.Fire(PopupOpenedSignal{"ShopPopup"});
    bus.Fire(MergeSignal{"Mud"});
    // AsSingle makes the three fires, of two signal types, share one object, and the Resolve below
    // returns that same one with all its events.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(container.Resolve<AnalyticStrategy>()->events,
              (std::vector<std::string>{"merge Steam", "popup ShopPopup", "merge Mud"}));
}
