/*
 * Exercises tasks, waits, cancellation, completion sources, WhenAll, the async lock and the
 * scheduler by stepping frames by hand and looking at the state in between. A coroutine runs
 * inside the call that creates it until its first real suspension, and afterwards it moves on when
 * a frame is stepped, a token is cancelled or a source is completed. Waits attach to the current
 * scheduler, so each test creates its frames or scheduler before it starts a coroutine. Many
 * checks sit directly before and after a step, because the exact frame of a resumption is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Tasks/Tasks.h"
#include "support/LogCapture.h"
#include "support/ManualFrames.h"

using namespace Platform;

namespace {

using Frames = TestSupport::ManualFrames;

// Has no suspension point, so the returned task is already complete.
Task<int> Value(int v) {
    co_return v;
}

Task<int> AfterDelay(double seconds, int v, CancellationToken token = {}) {
    co_await Delay(seconds, token);
    co_return v;
}

// Suspends for one frame first, so the error is raised after the caller already holds the task.
Task<> Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

} // namespace

TEST(Task, RunsSynchronouslyUntilFirstSuspension) {
    Frames f;
    std::vector<std::string> trace;
    auto body = [](std::vector<std::string>& t) -> Task<> {
        t.push_back("start");
        co_await NextFrame();
        t.push_back("resumed");
    };
    auto task = body(trace);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    EXPECT_FALSE(task.IsCompleted());
    f.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Task, CompletedTaskAwaitsWithoutSuspending) {
    Frames f;
    // Both awaits find a finished task and go straight on, so 2 + 3 is ready without a single
    // step.
    auto outer = []() -> Task<int> { co_return co_await Value(2) + co_await Value(3); };
    auto task = outer();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

TEST(Task, ExceptionReachesAwaiter) {
    Frames f;
    std::string caught;
    auto outer = [](std::string& out) -> Task<> {
        try {
            // The exception is thrown in a later frame than the call, so it has to travel through
            // the stored task to land in this handler.
            co_await Throws();
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
    };
    auto task = outer(caught);
    f.Step();
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Task, ForgottenTaskLogsItsErrorAndCancellationIsQuiet) {
    Frames f;
    TestSupport::LogCapture log;
    Throws().Forget();
    CancellationTokenSource cts;
    AfterDelay(1, 1, cts.Token()).Forget();
    cts.Cancel();
    // Throws is still waiting for its frame, and the cancelled delay has already ended, so a line
    // at this point could come only from the cancellation.
    EXPECT_FALSE(log.Contains("Unobserved task error"));
    f.Step();
    EXPECT_TRUE(log.Contains("Unobserved task error: boom"));
    // The single line belongs to "boom".
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(Task, DroppedRunningTaskKeepsRunning) {
    Frames f;
    int reached = 0;
    {
        auto body = [](int& r) -> Task<> {
            co_await Delay(0.5);
            r = 1;
        };
        // The handle is destroyed at the end of this block while the body is still in its delay.
        auto dropped = body(reached);
    }
    // Two quarter-second frames reach the half-second delay.
    f.Step(0.25, 2);
    EXPECT_EQ(reached, 1);
}

TEST(Task, LongChainCompletesWithoutGrowingTheStack) {
    Frames f;
    CompletionSource<int> source;
    struct Chain {
        // The awaited task lives in the body, so it is freed as each link completes.
        static Task<int> Link(Task<int> previous) {
            int value = 0;
            {
                // A coroutine's parameters live as long as its frame, so the task is moved into a
                // local of this inner block and destroyed before the result is returned. Left in
                // the parameter, finished links would stay alive behind their successors.
                Task<int> awaited = std::move(previous);
                value = co_await awaited;
            }
            co_return 1 + value;
        }
    };
    // Deep enough that resuming each link from inside the one before it would risk exhausting the
    // stack.
    constexpr int depth = 100000;
    Task<int> task = source.GetTask();
    // Each link suspends on the one before it, back to the open source, so nothing completes while
    // the chain is being built.
    for (int i = 0; i < depth; ++i)
        task = Chain::Link(std::move(task));
    source.TrySetResult(0);
    ASSERT_TRUE(task.IsCompleted());
    // The source delivers 0 and each link adds one, which gives 100000.
    EXPECT_EQ(task.Result(), depth);
}

TEST(Waits, FireAtTheRightFrame) {
    struct Case {
        const char* name;
        // A factory and not a ready wait, so that the wait is created inside the loop, after that
        // row's own frames exist.
        std::function<WaitAwaiter()> wait;
        int framesUntilDone; // frames of 0.1 s
    };
    // With frames of 0.1 s, 0.35 s has not passed after three frames (0.3) but has after four
    // (0.4). An exact 0.3 s must not slip to a fourth frame through rounding. Delay(0) still gives
    // up one frame, whereas DelayFrame(0) does not suspend at all.
    const std::vector<Case> cases = {
        {"Delay 0.35 s", [] { return Delay(0.35); }, 4},
        {"Delay 0.3 s exactly", [] { return Delay(0.3); }, 3},
        {"Delay 0 waits a frame", [] { return Delay(0); }, 1},
        {"NextFrame", [] { return NextFrame(); }, 1},
        {"DelayFrame 3", [] { return DelayFrame(3); }, 3},
        {"DelayFrame 0", [] { return DelayFrame(0); }, 0},
        {"Realtime 0.2 s", [] { return DelayRealtime(0.2); }, 2},
    };
    for (const auto& c : cases) {
        Frames f;
        bool done = false;
        auto body = [](std::function<WaitAwaiter()> wait, bool& d) -> Task<> {
            co_await wait();
            d = true;
        };
        auto task = body(c.wait, done);
        int frames = 0;
        // Testing done first lets a wait that never suspended count as 0 frames. The cap of 20
        // turns a wait that never ends into a failed check instead of a hang.
        while (!done && frames < 20) {
            f.Step(0.1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.name;
    }
}

TEST(Waits, RealtimeDelayFollowsTheRealClockNotFrameTime) {
    Frames f;
    auto task = []() -> Task<> { co_await DelayRealtime(1.0); }();
    f.scheduler.Tick(5.0, 0.5); // a long frame, little real time
    EXPECT_FALSE(task.IsCompleted());
    // Adds no frame time, but brings the real clock to 0.5 + 1.0 = 1.5 seconds, past the delay of
    // one.
    f.scheduler.Tick(0.0, 1.0);
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Waits, WaitUntilIsTestedOncePerFrame) {
    Frames f;
    int tests = 0;
    bool flag = false;
    auto task = [](int& t, bool& fl) -> Task<> {
        co_await WaitUntil([&] {
            ++t;
            return fl;
        });
    }(tests, flag);
    EXPECT_EQ(tests, 1); // once at the await
    f.Step(0.1, 3);
    EXPECT_EQ(tests, 4);
    flag = true;
    // Setting the flag wakes nobody; the predicate has to be tested again in the next frame.
    EXPECT_FALSE(task.IsCompleted());
    f.Step();
    EXPECT_TRUE(task.IsCompleted());
    // One test at the await, three in the waiting frames and one in the frame that succeeds.
    EXPECT_EQ(tests, 5);
}

TEST(Waits, EndOfFrameResumesAfterTheFrame) {
    // Uses a bare scheduler so that the tick and the end of the frame can be triggered separately.
    Scheduler s;
    auto task = []() -> Task<> { co_await WaitForEndOfFrame(); }();
    s.Tick(0.1, 0.1);
    EXPECT_FALSE(task.IsCompleted());
    s.EndOfFrame();
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Cancellation, CancelledWaitsEndWithCancellation) {
    struct Case {
        const char* name;
        std::function<WaitAwaiter(CancellationToken)> wait;
    };
    // Each wait is far longer than the single 0.1 s tick below, or can never end by itself, so a
    // finished task must have been cancelled.
    const std::vector<Case> cases = {
        {"Delay", [](CancellationToken t) { return Delay(10, t); }},
        {"Realtime", [](CancellationToken t) { return DelayRealtime(10, t); }},
        {"DelayFrame", [](CancellationToken t) { return DelayFrame(100, t); }},
        {"WaitUntil", [](CancellationToken t) { return WaitUntil([] { return false; }, t); }},
        {"EndOfFrame", [](CancellationToken t) { return WaitForEndOfFrame(t); }},
    };
    for (const auto& c : cases) {
        // A token cancelled beforehand has to end the wait just like one cancelled while the wait
        // is pending.
        for (bool cancelBefore : {false, true}) {
            Frames f;
            CancellationTokenSource cts;
            if (cancelBefore) cts.Cancel();
            bool cancelled = false;
            // The wait, the token and the output are parameters because this lambda is a
            // temporary, gone before the coroutine resumes.
            auto task = [](auto wait, CancellationToken token, bool& out) -> Task<> {
                try {
                    co_await wait(token);
                } catch (const OperationCanceledException&) {
                    out = true;
                }
            }(c.wait, cts.Token(), cancelled);
            f.scheduler.Tick(0.1, 0.1);
            cts.Cancel();
            EXPECT_TRUE(cancelled) << c.name
                                   << (cancelBefore ? " cancelled before" : " cancelled while waiting");
            EXPECT_TRUE(task.IsCompleted()) << c.name;
            // A cancelled wait must also leave the scheduler's list, not merely resume its
            // coroutine.
            EXPECT_EQ(f.scheduler.PendingWaits(), 0u) << c.name;
        }
    }
}

TEST(Cancellation, RegistrationsRunInOrderOnceAndCanBeRemoved) {
    CancellationTokenSource cts;
    std::vector<int> calls;
    auto a = cts.Token().Register([&] { calls.push_back(1); });
    auto b = cts.Token().Register([&] { calls.push_back(2); });
    CancellationRegistration c = cts.Token().Register([&] { calls.push_back(3); });
    // Removed before the cancellation, so 2 is missing from the calls while 1 and 3 keep their
    // order.
    b.Dispose();
    EXPECT_FALSE(cts.Token().IsCancellationRequested());
    cts.Cancel();
    // Cancelling again must not run the callbacks a second time.
    cts.Cancel();
    EXPECT_TRUE(cts.Token().IsCancellationRequested());
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The token is already cancelled, so the callback runs during Register itself.
    auto late = cts.Token().Register([&] { calls.push_back(4); });
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_THROW(cts.Token().ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST(Cancellation, DisposedSourceDropsRegistrationsAndIgnoresCancel) {
    CancellationTokenSource cts;
    int calls = 0;
    auto r = cts.Token().Register([&] { ++calls; });
    // Once disposed, the source ignores the Cancel that follows: the callback does not run and the
    // token does not report a request.
    cts.Dispose();
    cts.Cancel();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cts.IsDisposed());
    EXPECT_FALSE(cts.Token().IsCancellationRequested());
}

TEST(CompletionSource, FirstResultWins) {
    struct Case {
        const char* name;
        std::function<void(CompletionSource<int>&)> first;
        // The negative markers cannot be confused with the value 7, with the refused 99 or with
        // the initial 0.
        int expected; // -1: error, -2: cancelled
    };
    const std::vector<Case> cases = {
        {"value", [](auto& s) { s.TrySetResult(7); }, 7},
        {"error", [](auto& s) { s.TrySetException(std::make_exception_ptr(std::runtime_error("x"))); }, -1},
        {"cancel", [](auto& s) { s.TrySetCanceled(); }, -2},
    };
    for (const auto& c : cases) {
        Frames f;
        CompletionSource<int> source;
        int seen = 0;
        // Takes the source by value, so the coroutine frame holds a copy of its own while it
        // waits.
        auto waiter = [](CompletionSource<int> s, int& out) -> Task<> {
            try {
                out = co_await s;
            } catch (const OperationCanceledException&) {
                out = -2;
            } catch (const std::runtime_error&) {
                out = -1;
            }
        };
        auto t1 = waiter(source, seen);
        c.first(source);
        // The outcome is already settled. Later attempts return false and must not replace what
        // the waiter saw.
        EXPECT_FALSE(source.TrySetResult(99)) << c.name;
        EXPECT_FALSE(source.TrySetCanceled()) << c.name;
        EXPECT_EQ(seen, c.expected) << c.name;
        int late = 0;
        auto t2 = waiter(source, late); // awaiting after completion sees the same result
        EXPECT_EQ(late, c.expected) << c.name;
    }
}

TEST(CompletionSource, VoidSourceReleasesEveryWaiter) {
    Frames f;
    CompletionSource<> source;
    // Two separate tasks are taken because a single task may be awaited only once.
    auto a = source.GetTask();
    auto b = source.GetTask();
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_TRUE(source.TrySetResult());
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
}

TEST(WhenAll, WaitsForEveryTaskAndKeepsOrder) {
    Frames f;
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterDelay(0.3, 1));
    tasks.push_back(AfterDelay(0.1, 2));
    tasks.push_back(Value(3));
    // The tasks finish in reverse: 3 is ready at once, 2 after 0.1 s and 1 after 0.3 s. The
    // results still follow the positions in the vector.
    auto all = WhenAll(std::move(tasks));
    f.Step(0.1, 2);
    EXPECT_FALSE(all.IsCompleted());
    f.Step(0.1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST(WhenAll, RethrowsTheFirstErrorAfterAllComplete) {
    Frames f;
    bool slowDone = false;
    auto slow = [](bool& d) -> Task<> {
        co_await Delay(1);
        d = true;
    };
    auto all = WhenAll(Throws(), slow(slowDone), CompletedTask());
    f.Step(0.5);
    // Throws has failed in this first frame, but the slow task needs a full second, so the
    // combined task must hold the error back and keep waiting.
    EXPECT_FALSE(all.IsCompleted());
    f.Step(0.5);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_TRUE(slowDone);
    // The stored error comes out when the result is read.
    EXPECT_THROW(all.Result(), std::runtime_error);
}

TEST(AsyncLock, OneHolderAtATimeInArrivalOrder) {
    Frames f;
    AsyncLock lock;
    std::vector<std::string> trace;
    auto worker = [](AsyncLock& l, std::vector<std::string>& t, std::string name) -> Task<> {
        co_await l.WaitAsync();
        t.push_back(name + " in");
        co_await Delay(0.1);
        t.push_back(name + " out");
        l.Release();
    };
    auto a = worker(lock, trace, "a");
    auto b = worker(lock, trace, "b");
    auto c = worker(lock, trace, "c");
    // The first worker got the lock during its call and is now in its delay; the other two are
    // queued.
    EXPECT_EQ(lock.CurrentCount(), 0);
    EXPECT_EQ(lock.Waiting(), 2u);
    // Release passes the lock on within the same frame, so the next worker's delay starts there.
    // Three holders of 0.1 s each therefore need exactly three frames.
    f.Step(0.1, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"a in", "a out", "b in", "b out", "c in", "c out"}));
    EXPECT_EQ(lock.CurrentCount(), 1);
}

TEST(Scheduler, ShutdownCancelsPendingWaitsSoFramesAreFreed) {
    bool unwound = false;
    {
        Scheduler s;
        [](bool& u) -> Task<> {
            // A local of the coroutine body: its destructor runs when the body is left or its
            // frame is destroyed, which makes the clean-up visible from outside.
            struct Flag {
                bool& f;
                ~Flag() { f = true; }
            } flag{u};
            // Nothing ticks this scheduler, so the delay can end only through the scheduler's
            // destruction at the end of the block.
            co_await Delay(100);
        }(unwound)
                           .Forget();
    }
    EXPECT_TRUE(unwound);
}

TEST(Scheduler, OneEndingBeforeANewerOneLeavesTheChainIntact) {
    Scheduler outer;
    auto middle = std::make_unique<Scheduler>();
    auto inner = std::make_unique<Scheduler>();
    // Ends a scheduler that has an older and a newer neighbour. The newer one must stay current
    // and afterwards lead back to the outer one.
    middle.reset();
    EXPECT_EQ(&Scheduler::Current(), inner.get());
    inner.reset();
    EXPECT_EQ(&Scheduler::Current(), &outer);
}

TEST(Waits, ThrowingPredicateFailsItsWaiterAndTheSchedulerKeepsGoing) {
    Frames f;
    int calls = 0;
    auto failing = [](int& c) -> Task<> {
        co_await WaitUntil([&c] {
            // The first call, made at the await, returns false so that the coroutine suspends. The
            // second call, made by the frame, throws.
            if (++c > 1) throw std::runtime_error("predicate");
            return false;
        });
    }(calls);
    auto other = AfterDelay(0.2, 1);
    // The predicate's error belongs to its waiter and must not escape from the step.
    EXPECT_NO_THROW(f.Step(0.1));
    ASSERT_TRUE(failing.IsCompleted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    // The failed wait is gone and the unrelated delay is still there, with 0.1 s left.
    EXPECT_EQ(f.scheduler.PendingWaits(), 1u);
    f.Step(0.1);
    ASSERT_TRUE(other.IsCompleted());
    EXPECT_EQ(other.Result(), 1);
    // Completing a source after the failure shows that resumptions are still delivered without
    // another step.
    CompletionSource<> source;
    auto awaiting = source.GetTask();
    source.TrySetResult();
    EXPECT_TRUE(awaiting.IsCompleted()) << "posts still drain at once";
}

TEST(Scheduler, CurrentStaysValidWhenSchedulersEndOutOfOrder) {
    Scheduler outer;
    auto first = std::make_unique<Scheduler>();
    auto second = std::make_unique<Scheduler>();
    first.reset();
    EXPECT_EQ(&Scheduler::Current(), second.get());
    // With the older scheduler already gone, ending this one must lead back to the outer scheduler
    // and not to the destroyed one.
    second.reset();
    EXPECT_EQ(&Scheduler::Current(), &outer);
}

TEST(Task, AwaiterOutlivingTheOwnerGetsTheResultAndFreesTheFrame) {
    Frames f;
    for (bool fails : {false, true}) {
        auto owner = std::make_unique<Task<int>>([](bool fail) -> Task<int> {
            co_await NextFrame();
            if (fail) throw std::runtime_error("late");
            co_return 5;
        }(fails));
        int seen = 0;
        // Starts awaiting through a pointer to the owner's task, so the await is already under way
        // when the owner is destroyed.
        auto awaiting = [](Task<int>* task, int& out) -> Task<> {
            try {
                out = co_await *task;
            } catch (const std::runtime_error&) {
                out = -1;
            }
        }(owner.get(), seen);
        owner.reset(); // the owner lets go while the task is still awaited
        f.Step();
        EXPECT_TRUE(awaiting.IsCompleted());
        // The loop covers both outcomes: a result of 5 and an error, which the handler turns into
        // -1.
        EXPECT_EQ(seen, fails ? -1 : 5);
    }
}
