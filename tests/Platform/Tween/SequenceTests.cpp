/*
 * Tests sequences, which place tweens, callbacks and gaps on one timeline and play them as a
 * single tween. Each test builds a sequence from linear child tweens, steps the manager by hand
 * and checks the driven floats. Children and callbacks also write to a shared trace, so the order
 * of events is compared as well as the values. Loops, kills, completion by hand and a child whose
 * target is gone are each played through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Tasks/Tasks.h"
#include "Platform/Tween/TweenManager.h"

using namespace Platform;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // A linear tween of `field` that notes its completion and kill in the trace.
    Tween Linear(float& field, float end, float duration, const std::string& name) {
        // The getter and setter hold a reference to the field, so it must outlive the tween. The
        // name is copied into the callbacks, as they run after this call has returned.
        return tweens.To<float>([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { trace.push_back(name); })
            .OnKill([this, name] { trace.push_back("kill " + name); });
    }
    std::function<void()> Note(const std::string& text) {
        return [this, text] { trace.push_back(text); };
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            tweens.Update(dt);
    }

    Scheduler scheduler;
    TweenManager tweens;
    float x = 0, y = 0, z = 0;
    std::vector<std::string> trace;
};

} // namespace

TEST_F(SequenceTest, PlacesAppendJoinIntervalCallbackAndInsertOnOneTimeline) {
    auto sequence = tweens.CreateSequence();
    // Append and AppendInterval move the end of the timeline on, Join starts together with the
    // last appended tween, and Insert takes an absolute time. The comments beside the calls give
    // the resulting spans in seconds.
    sequence.AppendCallback(Note("start"))
        .Append(Linear(x, 10, 1, "a"))       // 0 .. 1
        .Join(Linear(y, 1, 0.5f, "b"))       // 0 .. 0.5
        .AppendInterval(0.5f)                // 1 .. 1.5
        .AppendCallback(Note("callback"))    // 1.5
        .Append(Linear(x, 20, 1, "c"))       // 1.5 .. 2.5, from where a left x
        .Insert(2, Linear(z, 1, 0.5f, "d")); // 2 .. 2.5
    sequence.OnComplete(Note("sequence"));
    EXPECT_EQ(sequence.Duration(), 2.5f);
    // The four children belong to the sequence and are not counted as tweens of their own.
    EXPECT_EQ(tweens.ActiveCount(), 1);

    Step(0.25f);
    EXPECT_EQ(trace, std::vector<std::string>{"start"});
    Step(0.25f);
    EXPECT_EQ(x, 5.f);
    EXPECT_EQ(y, 1.f);
    // Time 1.25 lies in the interval, so x holds its 10. In the trace b precedes a because it
    // ended at 0.5, although it was added later.
    Step(0.25f, 3); // 1.25
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "b", "a"}));
    // At 2 s c is half way from 10 to 20, which shows its start was read when it began and not
    // when it was built. d begins at this very moment, so z is still 0.
    Step(0.25f, 3); // 2
    EXPECT_EQ(x, 15.f);
    EXPECT_EQ(z, 0.f);
    Step(0.25f);
    EXPECT_EQ(z, 0.5f);
    Step(0.25f);
    EXPECT_EQ(x, 20.f);
    EXPECT_EQ(z, 1.f);
    // Children are killed together with the sequence, after its own completion and in the order
    // they were added, not as each one finishes.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "b", "a", "callback", "c", "d", "sequence", "kill a",
                                               "kill b", "kill c", "kill d"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
    auto sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 10, 1, "a")).AppendCallback(Note("callback"));
    sequence.SetLoops(2, LoopType::Restart);
    // 1.25 s is 0.25 s into the second loop, so x has been rewound and is back at 2.5.
    Step(0.25f, 5);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "callback"}));
    Step(0.25f, 3);
    EXPECT_EQ(x, 10.f);
    // Completion and callback fire once per loop, the kill only once after the last.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "callback", "a", "callback", "kill a"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardsWithoutCallbacks) {
    auto sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 10, 1, "a")).AppendCallback(Note("callback")).Append(Linear(y, 4, 1, "b"));
    sequence.SetLoops(2, LoopType::Yoyo);
    // One way takes 2 s, so 2.5 s maps back to position 1.5: y is 4 * 0.5 = 2 and x still sits at
    // its end.
    Step(0.5f, 5); // 2.5: half way back through b
    EXPECT_EQ(y, 2.f);
    EXPECT_EQ(x, 10.f);
    Step(0.5f, 2); // 3.5: half way back through a
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(x, 5.f);
    Step(0.5f);
    EXPECT_EQ(x, 0.f);
    // Playback passes the callback's time twice, out and back, but fires it only on the way out.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "callback"), 1);
}

TEST_F(SequenceTest, KillWithoutCompletingKillsEveryChildWhereItIs) {
    bool resumed = false;
    auto sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 10, 1, "a")).AppendCallback(Note("callback")).Append(Linear(y, 10, 1, "b"));
    auto waiter = [](Sequence s, bool* flag) -> Task<> {
        co_await s.AwaitCompletion();
        *flag = true;
    };
    auto task = waiter(sequence, &resumed);
    Step(0.5f);
    sequence.Kill();
    Step(0.5f, 4);
    // x stays half way and y is untouched since b never began. Even so b is killed, and neither
    // the callback nor any completion fires.
    EXPECT_EQ(x, 5.f);
    EXPECT_EQ(y, 0.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"kill a", "kill b"}));
    EXPECT_TRUE(resumed);
}

TEST_F(SequenceTest, KillWithCompletingPlaysToTheEndFiringWhatItPasses) {
    auto sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 10, 1, "a")).AppendCallback(Note("callback")).Append(Linear(y, 10, 1, "b"));
    sequence.OnComplete(Note("sequence"));
    Step(0.5f);
    // Called at 0.5 s: the remaining 1.5 s play within this call, so everything passed fires in
    // timeline order before the kills.
    sequence.Complete();
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(y, 10.f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "callback", "b", "sequence", "kill a", "kill b"}));
}

TEST_F(SequenceTest, ChildWithAGoneTargetStopsWhileTheSequencePlaysOn) {
    auto alive = std::make_shared<const bool>(true);
    auto sequence = tweens.CreateSequence();
    sequence.Append(Linear(x, 10, 1, "a").SetLink(std::weak_ptr<const void>(alive)))
        .Join(Linear(y, 10, 1, "b"));
    Step(0.5f);
    // Drops the only owner, so the child's weak link expires while the sequence is running.
    alive.reset();
    Step(0.25f);
    EXPECT_EQ(x, 5.f);
    EXPECT_EQ(y, 7.5f);
    Step(0.25f);
    EXPECT_EQ(y, 10.f);
    // The kill of a is noted at once, ahead of b's completion, and a never reports completing.
    EXPECT_EQ(trace, (std::vector<std::string>{"kill a", "b", "kill b"}));
}
