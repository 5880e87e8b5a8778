#include <gtest/gtest.h>

#include "Platform/Events/Event.h"

using Platform::Event;

TEST(Event, HandlersRunInOrderAndChangesDuringARaiseAreSafe) {
    Event<int> event;
    std::vector<std::string> calls;
    Event<int>::Id second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);                              // not called later in this raise
        event.Add([&](int) { calls.push_back("added"); }); // called from the next raise
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
}

TEST(Event, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    std::vector<std::string> calls;
    event->Add([&] {
        calls.push_back("first");
        event.reset();
    });
    event->Add([&] { calls.push_back("second"); });
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"})) << "the raise runs on its snapshot";
}
