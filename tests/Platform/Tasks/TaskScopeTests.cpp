/*
 * Runs coroutines under a TaskScope, moves time on by hand and checks what happens when a scope,
 * an owner or a completion source ends while something is still suspended on it. The shared owner
 * suspends in a chosen way and reports through a trace that the test owns, so the trace can still
 * be read once the owner is gone. Other tests cover error logging, cancelling everything at once,
 * awaiting one task twice and waiting with no frame loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Tasks/Tasks.h"
#include "support/LogCapture.h"
#include "support/ManualFrames.h"

using namespace Platform;

namespace {

using Frames = TestSupport::ManualFrames;

// An owner whose coroutines are plain members: after its death they must never touch it again.
struct Owner {
    enum class Wait { Delay, DelayWithToken, Source, FailingSource, NestedDelay };

    // Declared first and therefore destroyed last: by the time the scope ends, gate has already
    // released its hold on the source.
    TaskScope tasks;
    // A weak pointer lets its holder see that the scope has ended without keeping anything alive.
    std::weak_ptr<const void> TaskLifetime() const { return tasks.TaskLifetime(); }
    CompletionSource<> gate;
    // Must be set before Work is called, because Work writes "start" before it first suspends.
    std::vector<std::string>* trace = nullptr;
    int resumed = 0;

    Task<> Nested() {
        co_await Delay(1);
        ++resumed;
        trace->push_back("nested");
    }
    Task<> Work(Wait wait) {
        trace->push_back("start");
        switch (wait) {
        case Wait::Delay:
            co_await Delay(1);
            break;
        case Wait::DelayWithToken:
            co_await Delay(1, tasks.Token());
            break;
        case Wait::Source:
            co_await gate;
            break;
        case Wait::FailingSource:
            // The failure is the awaited operation's own, not a cancellation: the handler below must not
            // run on an ended owner either.
            try {
                // With the source failing only after the owner's end, the await must end in a
                // cancellation here rather than in the source's own error, or "caught" would
                // appear in the trace.
                co_await gate;
            } catch (const OperationCanceledException&) {
                // Listed ahead of the general handler so that a cancellation leaves the coroutine
                // without adding "caught".
                throw;
            } catch (const std::exception&) {
                trace->push_back("caught");
            }
            break;
        case Wait::NestedDelay:
            co_await Nested();
            break;
        }
        // Writes into the owner itself, so reaching this line after the owner's end would touch
        // freed memory.
        ++resumed;
        trace->push_back("after");
    }
};

} // namespace

TEST(TaskScope, AnOwnerDestroyedMidAwaitIsNeverTouchedAgainAndItsFramesAreFreed) {
    struct Case {
        const char* name;
        Owner::Wait wait;
    };
    const Case cases[] = {{"delay", Owner::Wait::Delay},
                          {"delay with the scope's token", Owner::Wait::DelayWithToken},
                          {"completion source kept elsewhere", Owner::Wait::Source},
                          {"completion source failing after the owner's end", Owner::Wait::FailingSource},
                          {"nested member task", Owner::Wait::NestedDelay}};
    for (const auto& c : cases) {
        Frames f;
        std::vector<std::string> trace;
        CompletionSource<> kept;
        auto owner = std::make_unique<Owner>();
        owner->trace = &trace;
        const bool failing = c.wait == Owner::Wait::FailingSource;
        // Both copies share one source. The test's copy keeps it open past the owner's end, so it
        // can still be completed below and try to wake the suspended coroutine.
        if (c.wait == Owner::Wait::Source || failing) owner->gate = kept; // outlives the owner
        owner->tasks.Start(owner->Work(c.wait), "work");
        EXPECT_EQ(owner->tasks.Running(), 1u) << c.name;
        // The work is suspended at its await here, having written just "start".
        owner.reset();
        if (failing)
            kept.TrySetException(std::make_exception_ptr(std::runtime_error("late failure")));
        else
            kept.TrySetResult();
        // Four half-second frames make two seconds, well past the one-second delays, so a wait
        // left behind would have had time to fire.
        f.Step(0.5, 4);
        EXPECT_EQ(trace, std::vector<std::string>{"start"}) << c.name;
        EXPECT_EQ(f.scheduler.PendingWaits(), 0u) << c.name;
    }
}

TEST(TaskScope, ATaskRunsToItsEndWhileTheOwnerLives) {
    Frames f;
    std::vector<std::string> trace;
    Owner owner;
    owner.trace = &trace;
    owner.tasks.Start(owner.Work(Owner::Wait::NestedDelay), "work");
    // Two half-second frames add up to the one-second delay. Nested and then Work both finish
    // within the second one.
    f.Step(0.5, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "nested", "after"}));
    // One increment comes from Nested and one from Work.
    EXPECT_EQ(owner.resumed, 2);
    EXPECT_EQ(owner.tasks.Running(), 0u);
}

TEST(TaskScope, WhoeverAwaitsAMemberCoroutineOfAnEndedOwnerIsCancelled) {
    Frames f;
    std::vector<std::string> trace;
    auto owner = std::make_unique<Owner>();
    owner->trace = &trace;
    std::string seen;
    // The lambda object is a temporary that dies at the end of this statement, while its coroutine
    // lives on. Everything the body needs is therefore passed as a parameter, which the coroutine
    // frame keeps, and not captured.
    auto caller = [](Task<> work, std::string* out) -> Task<> {
        try {
            co_await work;
            *out = "finished";
        } catch (const OperationCanceledException&) {
            *out = "cancelled";
        }
    }(owner->Work(Owner::Wait::NestedDelay), &seen); // awaited from outside, not started by the scope
    owner.reset();
    f.Step(0.5, 3);
    EXPECT_EQ(seen, "cancelled");
    // The nested body stopped at its delay, so neither "nested" nor "after" was written.
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_TRUE(caller.IsCompleted());
}

TEST(TaskScope, ErrorsAreLoggedWithTheTaskNameAndCancellationIsNot) {
    Frames f;
    TestSupport::LogCapture log;
    TaskScope scope;
    scope.Start(
        []() -> Task<> {
            co_await NextFrame();
            throw std::runtime_error("broken pipe");
        }(),
        "upload");
    scope.Start(
        []() -> Task<> {
            co_await NextFrame();
            throw OperationCanceledException();
        }(),
        "quiet");
    // One frame resumes both tasks, and each throws straight away.
    f.Step();
    EXPECT_TRUE(log.Contains("The task upload failed: broken pipe"));
    // Exactly one line in the log means that the cancelled task "quiet" left none.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(scope.Running(), 0u);
}

TEST(TaskScope, CancelAllEndsTheRunningTasksAndLaterOnesRun) {
    Frames f;
    TaskScope scope;
    int finished = 0;
    auto wait = [](int* done) -> Task<> {
        co_await Delay(1);
        ++*done;
    };
    scope.Start(wait(&finished));
    scope.CancelAll();
    // The count drops during CancelAll itself; no frame has been stepped yet.
    EXPECT_EQ(scope.Running(), 0u);
    // Cancelling must not close the scope for good: this second task runs through its whole delay
    // and accounts for the single increment expected below.
    scope.Start(wait(&finished));
    f.Step(0.5, 3);
    EXPECT_EQ(finished, 1);
}

TEST(CompletionSource, DroppingTheLastCopyCancelsItsWaiters) {
    Frames f;
    auto source = std::make_unique<CompletionSource<int>>();
    // A copy refers to the same source, so the source ends when the last of the two goes. The task
    // held by the waiter does not count as a holder.
    auto copy = std::make_unique<CompletionSource<int>>(*source);
    std::string seen;
    auto waiter = [](Task<int> task, std::string* out) -> Task<> {
        try {
            co_await task;
            *out = "value";
        } catch (const OperationCanceledException&) {
            *out = "cancelled";
        }
    }(source->GetTask(), &seen);
    source.reset();
    EXPECT_EQ(seen, "") << "a copy still holds the source";
    copy.reset();
    // No frame is stepped between the reset and this check: the waiter is resumed while the last
    // copy is being destroyed.
    EXPECT_EQ(seen, "cancelled");
    EXPECT_TRUE(waiter.IsCompleted());
}

TEST(Task, AwaitingOneTaskTwiceIsRefused) {
    Frames f;
    CompletionSource<int> source;
    auto shared = std::make_shared<Task<int>>(source.GetTask());
    // Each coroutine holds its own shared pointer to the task, so the task stays alive for as long
    // as either of them needs it.
    auto first = [](std::shared_ptr<Task<int>> t) -> Task<int> { co_return co_await *t; }(shared);
    auto second = [](std::shared_ptr<Task<int>> t) -> Task<int> { co_return co_await *t; }(shared);
    // The refusal ends the second coroutine at once, with the source still open. The first await
    // is not disturbed and later receives 4.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_THROW(second.Result(), std::logic_error);
    source.TrySetResult(4);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), 4);
}

TEST(Scheduler, AWaitWithNoFrameLoopIsLoggedOnce) {
    TestSupport::LogCapture log;
    // There is no Frames object in this test, so no frame will ever end the delays; the token is
    // the way to finish them.
    CancellationTokenSource cancel;
    auto wait = [](CancellationToken token) -> Task<> { co_await Delay(1, token); };
    auto a = wait(cancel.Token());
    auto b = wait(cancel.Token());
    // Two waits were started, yet the message is expected once.
    EXPECT_EQ(log.Count("no frame loop"), 1);
    cancel.Cancel();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
}
