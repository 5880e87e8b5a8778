/*
 * Checks what becomes of a component's coroutines when it is destroyed while they wait, and that
 * they finish normally when it lives on. Time moves only through Runtime::Advance, so the tests
 * decide which waits come due, and PendingWaits shows how many are left.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Tasks.h"

using namespace Platform;

namespace {

// Its coroutines are plain members; after its destruction they must not run on into it.
struct Blinker : Component {
    std::vector<std::string>* trace = nullptr;
    std::vector<int> blinks; // on the heap: a late write is a use after free

    Task<> Blink() {
        trace->push_back("blink");
        co_await Delay(1);
        blinks.push_back(1);
        trace->push_back("blinked");
    }
    Task<> BlinkUntilCancelled() {
        // Given the token of the component's own scope, this wait ends on destruction instead of
        // after 100 seconds.
        co_await Delay(100, Tasks().Token());
        blinks.push_back(2);
    }
};

} // namespace

TEST(ComponentTasks, AComponentDestroyedMidAwaitCancelsItsTasksAndIsNotTouchedAgain) {
    Runtime runtime;
    std::vector<std::string> trace;
    auto& blinker = runtime.GetScene().CreateObject("Blinker").AddComponent<Blinker>();
    blinker.trace = &trace;
    blinker.Tasks().Start(blinker.Blink(), "blink");
    blinker.Tasks().Start(blinker.BlinkUntilCancelled(), "blink until cancelled");
    std::string seen;
    // The lambda captures nothing: the closure is gone after this statement while its coroutine
    // still waits, whereas parameters are kept in the coroutine's frame.
    auto caller = [](Task<> blink, std::string* out) -> Task<> {
        try {
            co_await blink;
            *out = "finished";
        } catch (const OperationCanceledException&) {
            *out = "cancelled";
        }
    }(blinker.Blink(), &seen);
    // Two waits of Blink and one of BlinkUntilCancelled; each coroutine has already run up to its
    // first await.
    EXPECT_EQ(runtime.Tasks().PendingWaits(), 3u);

    blinker.Object().Destroy();
    runtime.Advance(0.1);
    EXPECT_EQ(runtime.Tasks().PendingWaits(), 2u) << "the wait given the scope's token ended at once";
    // Brings the two waits without a token to their end, after which Blink must not resume:
    // "blinked" never reaches the trace.
    runtime.Advance(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"blink", "blink"}));
    EXPECT_EQ(seen, "cancelled") << "whoever awaited the component's task is let go";
    EXPECT_TRUE(caller.IsCompleted());
    EXPECT_EQ(runtime.Tasks().PendingWaits(), 0u);
}

TEST(ComponentTasks, ALiveComponentsTasksRunToTheirEnd) {
    Runtime runtime;
    std::vector<std::string> trace;
    auto& blinker = runtime.GetScene().CreateObject("Blinker").AddComponent<Blinker>();
    blinker.trace = &trace;
    blinker.Tasks().Start(blinker.Blink(), "blink");
    runtime.Advance(1.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"blink", "blinked"}));
    EXPECT_EQ(blinker.blinks, std::vector<int>{1});
}
