/*
 * Runs the RectTransform shortcuts inside a real runtime, so the tweens advance with its frames
 * and not by direct updates. The fixture installs one tween manager on the runtime and creates a
 * panel whose transform is the target. Tests start shortcuts, step whole frames and compare the
 * transform's fields. Others cover kills by transform, the end of tweens when their object is
 * destroyed, and a repeated install.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Tasks.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"

using namespace Platform;

namespace {

class RectTransformTweensTest : public ::testing::Test {
protected:
    // Frames of 1/16 s keep every value exact.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(0.0625);
    }

    // The runtime must be declared first: the members below are references obtained through it,
    // and members initialise in declaration order.
    Runtime runtime;
    TweenManager& tweens = SceneTweens::Install(runtime);
    SceneObject& object = runtime.GetScene().CreateObject("Panel");
    RectTransform& transform = object.Transform();
};

// The tween is taken by value, so the coroutine keeps its own handle while suspended. The flag is
// only pointed to and must outlive the task.
Task<> Await(Tween tween, bool* resumed) {
    co_await tween.AwaitCompletion();
    *resumed = true;
}

} // namespace

TEST_F(RectTransformTweensTest, ShortcutsDriveTheirFieldsInFrameTime) {
    EXPECT_EQ(SceneTweens::Find(object), &tweens);
    transform.anchoredPosition = {10, 20};
    transform.localRotation = 30;
    RectTransformTweens::AnchorPos(tweens, transform, {110, 70}, 0.5f).SetEase(Ease::Linear);
    RectTransformTweens::Scale(tweens, transform, 2, 0.5f).SetEase(Ease::Linear);
    RectTransformTweens::RotateBy(tweens, transform, 90, 0.5f).SetEase(Ease::Linear);
    // Four frames make 0.25 s, half of each tween: x is 10 + 100 / 2 = 60, y is 20 + 50 / 2 = 45,
    // and the rotation is 30 + 90 / 2 = 75, as RotateBy adds to the starting angle.
    Frames(4);
    EXPECT_EQ(transform.anchoredPosition, (Vector2{60, 45}));
    EXPECT_EQ(transform.localScale, (Vector2{1.5f, 1.5f}));
    EXPECT_EQ(transform.localRotation, 75.f);
    Frames(4);
    EXPECT_EQ(transform.anchoredPosition, (Vector2{110, 70}));
    EXPECT_EQ(transform.localScale, (Vector2{2, 2}));
    EXPECT_EQ(transform.localRotation, 120.f);

    // The vertical slide leaves x to others.
    RectTransformTweens::AnchorPosY(tweens, transform, -120, 0.25f).SetEase(Ease::OutBack);
    // Written while the slide is running; a tween that drove the whole vector would overwrite this
    // 5 on the next frame.
    transform.anchoredPosition.x = 5;
    Frames(4);
    EXPECT_EQ(transform.anchoredPosition, (Vector2{5, -120}));
}

TEST_F(RectTransformTweensTest, EndlessIncrementalTurnKeepsTurning) {
    RectTransformTweens::RotateBy(tweens, transform, -360, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // 20 frames are 1.25 s, and at 0.5 s a turn that is 2.5 * -360 = -900. The angle is not
    // wrapped into one turn.
    Frames(20); // 2.5 turns
    EXPECT_EQ(transform.localRotation, -900.f);
    EXPECT_EQ(RectTransformTweens::Kill(tweens, transform), 1);
    Frames(2);
    EXPECT_EQ(transform.localRotation, -900.f);
}

TEST_F(RectTransformTweensTest, KillByTransformLeavesOtherTransformsAlone) {
    auto& other = runtime.GetScene().CreateObject("Other").Transform();
    RectTransformTweens::Scale(tweens, transform, 0, 0.5f);
    RectTransformTweens::AnchorPos(tweens, transform, {100, 0}, 0.5f);
    RectTransformTweens::Scale(tweens, other, 3, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    // Completing puts both tweens on their end values although only 0.125 s of 0.5 s has passed;
    // the result counts the tweens killed.
    EXPECT_EQ(RectTransformTweens::Kill(tweens, transform, true), 2);
    EXPECT_EQ(transform.localScale, Vector2::Zero());
    EXPECT_EQ(transform.anchoredPosition, (Vector2{100, 0}));
    Frames(2);
    // Four frames in all, so half way from 1 to 3: the kill did not disturb this tween.
    EXPECT_EQ(other.localScale, (Vector2{2, 2}));
}

TEST_F(RectTransformTweensTest, DestroyedObjectKillsItsTweensQuietly) {
    bool killed = false, resumed = false;
    auto move =
        RectTransformTweens::AnchorPos(tweens, transform, {100, 100}, 1).OnKill([&] { killed = true; });
    RectTransformTweens::ShakeScale(tweens, transform, 1, 0.1f, 10, 30, true);
    // Still inside its delay when the object goes, so a tween that has not started must be dropped
    // too.
    RectTransformTweens::RotateBy(tweens, transform, 90, 1).SetDelay(2);
    auto task = Await(move, &resumed);
    Frames(2);
    object.Destroy(); // at the end of this frame
    Frames(1);
    EXPECT_EQ(runtime.GetScene().Roots().size(), 0u);
    Frames(1);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(resumed);
    EXPECT_NO_THROW(task.Result());
    // Only four frames, 0.25 s, have run, so none of the three could have ended by itself.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(RectTransformTweensTest, ScaleShakeEndsOnTheScaleItStartedFrom) {
    transform.localScale = {1.5f, 1.5f};
    RectTransformTweens::ShakeScale(tweens, transform, 0.5f, 0.025f, 3, 30, true).SetEase(Ease::InCubic);
    bool moved = false;
    // The shake lasts 8 frames. The first 7 only need to show some movement, and the eighth must
    // restore the scale exactly.
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        moved = moved || transform.localScale != Vector2{1.5f, 1.5f};
    }
    EXPECT_TRUE(moved);
    Frames(1);
    EXPECT_EQ(transform.localScale, (Vector2{1.5f, 1.5f}));
}

TEST(SceneTweens, InstallingTwiceKeepsOneManagerUpdatedOncePerFrame) {
    Runtime runtime;
    TweenManager& first = SceneTweens::Install(runtime);
    TweenManager& second = SceneTweens::Install(runtime);
    EXPECT_EQ(&first, &second);
    float value = 0;
    first.To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetEase(Ease::Linear);
    // Half of a one second tween gives 0.5; a second step in each frame would bring it to about 1,
    // far outside the tolerance.
    runtime.Advance(0.5);
    EXPECT_NEAR(value, 0.5f, 0.02f) << "one handler: the tween is not stepped twice a frame";
}
