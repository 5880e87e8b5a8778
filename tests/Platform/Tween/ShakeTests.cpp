/*
 * Checks the random shake through its recorded frames, because single values depend on the seed. A
 * helper runs a whole shake on its own seeded manager, and another measures the largest distance
 * from the origin. The tests use these for repeatability, bounds, fading and the return to the
 * starting value; the looping test steps a manager directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Tween/TweenManager.h"

using namespace Platform;

namespace {

// Values of a shake of `origin` at every frame of 0.05 s until it ends.
std::vector<Vector2> ShakeFrames(std::uint32_t seed, bool fadeOut, Vector2 origin = {1, 1}) {
    TweenManager tweens(seed);
    Vector2 value = origin;
    auto shake = tweens.Shake([&] { return value; }, [&](Vector2 v) { value = v; }, 1, Vector2{0.5f, 0.25f},
                              10, 30, fadeOut);
    shake.SetEase(Ease::Linear);
    std::vector<Vector2> frames;
    // The frame that ends the shake is recorded too, so the last element is the final value.
    while (shake.IsActive()) {
        tweens.Update(0.05f);
        frames.push_back(value);
    }
    return frames;
}

// Looks at frames from begin up to but not including end.
float MaxOffset(const std::vector<Vector2>& frames, std::size_t begin, std::size_t end, Vector2 origin) {
    float most = 0;
    for (std::size_t i = begin; i < end; ++i)
        most = std::max(most, (frames[i] - origin).Magnitude());
    return most;
}

} // namespace

TEST(Shake, SameSeedSameShakeEndingOnTheOriginalValue) {
    const auto first = ShakeFrames(7, true);
    EXPECT_EQ(first, ShakeFrames(7, true));
    EXPECT_NE(first, ShakeFrames(8, true));
    // One second in steps of 0.05 s.
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.back(), (Vector2{1, 1}));
    for (const Vector2 v : first) {
        // Strength is a limit per axis, 0.5 for x and 0.25 for y.
        EXPECT_LE(std::abs(v.x - 1), 0.5f + 1e-6f);
        EXPECT_LE(std::abs(v.y - 1), 0.25f + 1e-6f);
    }
    EXPECT_GT(MaxOffset(first, 0, 20, {1, 1}), 0.2f);
}

TEST(Shake, FadeOutShrinksTheShakeTowardTheEnd) {
    const auto faded = ShakeFrames(3, true);
    const auto steady = ShakeFrames(3, false);
    // Frame 19 is left out: it is the return to the origin and would say nothing about the fade.
    EXPECT_LT(MaxOffset(faded, 15, 19, {1, 1}), MaxOffset(faded, 0, 5, {1, 1}) / 2);
    EXPECT_GT(MaxOffset(steady, 15, 19, {1, 1}), MaxOffset(faded, 15, 19, {1, 1}));
    EXPECT_EQ(steady.back(), (Vector2{1, 1}));
}

TEST(Shake, EndlessIncrementalLoopsStayAroundTheOriginalValue) {
    TweenManager tweens(11);
    Vector2 value{2, 2};
    // Incremental loops shift each loop by the distance the last one covered. A shake ends where
    // it began, so that shift must be zero.
    tweens.Shake([&] { return value; }, [&](Vector2 v) { value = v; }, 0.5f, 0.1f, 4, 30, true)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::InCubic);
    for (int loop = 0; loop < 5; ++loop) {
        for (int frame = 0; frame < 5; ++frame) {
            tweens.Update(0.1f);
            EXPECT_LE((value - Vector2{2, 2}).Magnitude(), 0.1f + 1e-5f);
        }
        EXPECT_NEAR(value.x, 2.f, 1e-5f);
        EXPECT_NEAR(value.y, 2.f, 1e-5f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 1);
}
