/*
 * Covers the life of a single tween: start, delay, easing, loops, completion, kill and await. The
 * fixture's tween reads and writes one float through a getter and a setter, and time moves only
 * when a test steps the manager. Most steps are 0.25 s, which is exact in binary, so many results
 * can be compared for equality. Callbacks set flags or add to a trace to show what fired and in
 * which order. Later tests tie tweens to targets, cancellation tokens and liveness checks, and see
 * that they end without further writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Tasks/Tasks.h"
#include "Platform/Tween/TweenManager.h"

using namespace Platform;

namespace {

class TweenTest : public ::testing::Test {
protected:
    Tween TweenValue(float end, float duration) {
        // Counting the writes lets a test tell that nothing was written from the same value being
        // written again.
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v, ++writes; }, end,
                                duration);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt);
    }

    Scheduler scheduler;
    TweenManager tweens;
    float value = 0;
    int writes = 0;
};

// Holds its own copy of the handle while suspended. The flag must outlive the task, and it is set
// however the tween ends.
Task<> AwaitTween(Tween tween, bool* resumed) {
    co_await tween.AwaitCompletion();
    *resumed = true;
}

} // namespace

TEST_F(TweenTest, ValueAtFrameTimesFollowsTheEase) {
    struct Case {
        std::optional<Ease> ease;                       // none: the default
        std::vector<std::pair<int, float>> frameValues; // after n frames of 0.25 s
    };
    // All run from 0 to 10 over four frames. Out-quad after one frame is 10 * (1 - 0.75 * 0.75) =
    // 4.375, and in-cubic after two is 10 * 0.125 = 1.25.
    const Case cases[] = {
        {Ease::Linear, {{1, 2.5f}, {2, 5.f}, {3, 7.5f}, {4, 10.f}}},
        {std::nullopt, {{1, 4.375f}, {2, 7.5f}, {4, 10.f}}}, // out-quad
        {Ease::InCubic, {{2, 1.25f}, {4, 10.f}}},
        {Ease::OutBack, {{2, 10.876975f}, {4, 10.f}}},
    };
    for (const auto& c : cases) {
        value = 0;
        auto tween = TweenValue(10, 1);
        if (c.ease) tween.SetEase(*c.ease);
        int frame = 0;
        for (const auto& [at, expected] : c.frameValues) {
            // Steps only the frames since the last check, so the frame numbers in a row must rise.
            Step(0.25f, at - frame);
            frame = at;
            EXPECT_NEAR(value, expected, 1e-4f) << "frame " << at;
        }
        // Each row ends at frame 4, the end of the tween, where the value must be exact even for
        // an ease that overshoots.
        EXPECT_EQ(value, 10.f);
        EXPECT_FALSE(tween.IsActive());
    }
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayWritesNothingAndTheStartIsReadWhenItEnds) {
    value = 3;
    TweenValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(writes, 0);
    value = 6; // changed by someone else during the delay
    // This step uses up the delay exactly, so the start is read as 6 with no progress yet. A
    // quarter of the way from 6 to 10 then gives 7, where a start of 3 would give 4.75.
    Step(0.25f);
    EXPECT_EQ(value, 6.f);
    Step(0.25f);
    EXPECT_EQ(value, 7.f);
    Step(0.25f, 3);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, FromWritesTheStartAtOnceAndEndsAtTheCurrentValue) {
    value = 8;
    // The given 2 is where the tween begins, and the 8 held before the call becomes its end, so
    // half way is 5.
    tweens.From<float>([this] { return value; }, [this](float v) { value = v; }, 2.f, 1)
        .SetEase(Ease::Linear);
    EXPECT_EQ(value, 2.f);
    Step(0.5f);
    EXPECT_EQ(value, 5.f);
    Step(0.5f);
    EXPECT_EQ(value, 8.f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5;
    // The end is 5 - 3 = 2, not -3, and half way is 3.5.
    TweenValue(-3, 1).SetRelative().SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(value, 3.5f);
    Step(0.5f);
    EXPECT_EQ(value, 2.f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        std::vector<std::pair<float, float>> timeValues; // linear 0 -> 10 over 1 s, steps of 0.25 s
        float final;
        float totalTime;
    };
    // Yoyo with an even number of loops finishes back at 0, with an odd number at 10. Incremental
    // adds 10 per loop: 2.25 s is two loops and a quarter, 20 + 2.5 = 22.5.
    const Case cases[] = {
        {LoopType::Restart, 2, Ease::Linear, {{0.75f, 7.5f}, {1.25f, 2.5f}}, 10, 2},
        {LoopType::Yoyo, 2, Ease::Linear, {{0.5f, 5}, {1.f, 10}, {1.25f, 7.5f}, {1.5f, 5}}, 0, 2},
        // Backwards the ease is mirrored: the way back retraces the way out.
        {LoopType::Yoyo, 2, Ease::OutQuad, {{0.25f, 4.375f}, {1.75f, 4.375f}}, 0, 2},
        {LoopType::Yoyo, 3, Ease::Linear, {{2.5f, 5}}, 10, 3},
        {LoopType::Incremental, 3, Ease::Linear, {{1.5f, 15}, {2.25f, 22.5f}}, 30, 3},
    };
    for (const auto& c : cases) {
        value = 0;
        bool completed = false;
        auto tween =
            TweenValue(10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] { completed = true; });
        float time = 0;
        for (const auto& [at, expected] : c.timeValues) {
            while (time < at) {
                Step(0.25f);
                time += 0.25f;
            }
            EXPECT_NEAR(value, expected, 1e-4f) << "loop type " << static_cast<int>(c.type) << " at " << at;
        }
        // Stops one step short of the total, so the checks below can pin completion to the very
        // last step.
        while (time < c.totalTime - 0.25f) {
            Step(0.25f);
            time += 0.25f;
        }
        EXPECT_FALSE(completed);
        Step(0.25f);
        EXPECT_TRUE(completed);
        EXPECT_EQ(value, c.final) << "loop type " << static_cast<int>(c.type);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilCompletedByHand) {
    bool completed = false;
    auto tween = TweenValue(10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete([&] {
        completed = true;
    });
    // Ten full loops have added 100 and half of the eleventh adds 5. Completing by hand then
    // finishes the eleventh, giving 110.
    Step(0.25f, 42); // 10.5 s
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 105.f);
    tween.Complete(); // to the end of the loop it is in
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 110.f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIs) {
    std::vector<std::string> trace;
    auto tween = TweenValue(10, 1).SetEase(Ease::Linear);
    tween.OnComplete([&] { trace.push_back("complete"); }).OnKill([&] { trace.push_back("kill"); });
    Step(0.25f);
    tween.Kill();
    // Compared after more steps to show that the setter is not called again, not even with the
    // same value.
    const int writesAtKill = writes;
    Step(0.25f, 4);
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(writes, writesAtKill);
    EXPECT_EQ(trace, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true); // an ended tween's handle does nothing
    EXPECT_EQ(value, 2.5f);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndThenFiresCompleteAndKill) {
    std::vector<std::string> trace;
    value = 4;
    auto tween = TweenValue(10, 1).SetDelay(1); // not started yet: the start is read first
    // Records the value seen inside the callback, which proves the end is written before
    // completion is reported.
    tween.OnComplete([&] { trace.push_back("complete at " + std::to_string(static_cast<int>(value))); });
    tween.OnKill([&] { trace.push_back("kill"); });
    Step(0.25f);
    tween.Kill(true);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"complete at 10", "kill"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    // Targets are told apart by address, so two variables that both hold 0 are still different
    // targets.
    const int first = 0, second = 0;
    float other = 0;
    TweenValue(10, 1).SetTarget(&first);
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10.f, 1).SetTarget(&first);
    float kept = 0;
    tweens.To<float>([&] { return kept; }, [&](float v) { kept = v; }, 10.f, 1).SetTarget(&second);
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&first));

    // Returns how many tweens it ended. The same call further down gives 0, since ended tweens are
    // no longer found.
    EXPECT_EQ(tweens.Kill(&first, true), 2);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(other, 10.f);
    EXPECT_FALSE(tweens.IsTweening(&first));
    EXPECT_TRUE(tweens.IsTweening(&second));
    EXPECT_EQ(tweens.Kill(&first), 0);

    const float keptBefore = kept;
    // The tween of the other target must keep moving after the kill.
    Step(0.25f);
    EXPECT_GT(kept, keptBefore);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, CancellationKillsAndTheAwaitEndsQuietly) {
    CancellationTokenSource source;
    bool completed = false, killed = false, resumed = false;
    auto tween = TweenValue(10, 1).SetLink(source.Token());
    tween.OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    auto task = AwaitTween(tween, &resumed);
    Step(0.25f);
    const float atCancel = value;

    // The kill and the resumed await both happen inside this call, with no update in between.
    source.Cancel();
    EXPECT_TRUE(killed);
    EXPECT_TRUE(resumed);
    ASSERT_TRUE(task.IsCompleted());
    // The cancellation is not passed on as an exception to whoever awaited the tween.
    EXPECT_NO_THROW(task.Result());
    Step(0.25f, 4);
    EXPECT_EQ(value, atCancel);
    EXPECT_FALSE(completed);

    // A token cancelled already kills the tween at once.
    auto late = TweenValue(0, 1).SetLink(source.Token());
    EXPECT_FALSE(late.IsActive());
    Step(0.25f);
    EXPECT_EQ(value, atCancel);
}

TEST_F(TweenTest, AwaitResumesOnTheFrameTheTweenEnds) {
    bool resumed = false;
    auto task = AwaitTween(TweenValue(10, 0.5f), &resumed);
    // The tween takes 30 frames of 1/60 s, so after 29 it is one frame short and the await must
    // still be pending.
    Step(1.f / 60, 29);
    EXPECT_FALSE(resumed);
    Step(1.f / 60);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(value, 10.f);

    // A kill that does not complete ends the await the same way.
    bool killedResumed = false;
    auto killed = TweenValue(0, 1);
    auto killedTask = AwaitTween(killed, &killedResumed);
    Step(1.f / 60);
    killed.Kill();
    EXPECT_TRUE(killedResumed);
    EXPECT_NO_THROW(killedTask.Result());

    // An ended tween's await is complete at once.
    bool endedResumed = false;
    // The handle's tween was killed above, so the coroutine runs through without suspending.
    auto endedTask = AwaitTween(killed, &endedResumed);
    EXPECT_TRUE(endedResumed);
}

TEST_F(TweenTest, GoneTargetStopsTheWrites) {
    auto alive = std::make_shared<const bool>(true);
    bool killed = false;
    TweenValue(10, 1).SetLink(std::weak_ptr<const void>(alive)).OnKill([&] { killed = true; });
    bool flagAlive = true;
    float other = 0;
    // This tween asks a predicate where the first watches a weak pointer. It is also still in its
    // delay when the target goes, so it must end before its first write.
    tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 10.f, 1)
        .SetLiveness([&] { return flagAlive; })
        .SetDelay(0.5f);
    Step(0.25f);
    const int writesBefore = writes;

    alive.reset();
    flagAlive = false;
    // One second more is enough for both tweens to have written if they were still alive.
    Step(0.25f, 4);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(other, 0.f);
    EXPECT_TRUE(killed);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TweenMadeInsideAnUpdateStartsOnTheNextOne) {
    float second = 0;
    TweenValue(10, 0.25f).OnComplete([&] {
        tweens.To<float>([&] { return second; }, [&](float v) { second = v; }, 4.f, 0.5f)
            .SetEase(Ease::Linear);
    });
    // Completes the first tween, whose callback adds the second during this same update. The new
    // one gets none of this step's time.
    Step(0.25f);
    EXPECT_EQ(value, 10.f);
    EXPECT_EQ(second, 0.f);
    // Its first step covers 0.25 s of 0.5 s, half of the way to 4.
    Step(0.25f);
    EXPECT_EQ(second, 2.f);
}
