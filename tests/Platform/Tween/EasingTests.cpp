/*
 * Checks the easing function against known values and at the two ends of its range. The first test
 * runs a table of ease, time and expected result through one loop, with a tolerance for rounding.
 * The second asks for exact equality, since a tween that ends on an ease must land on its end
 * value rather than beside it.
 */
#include <gtest/gtest.h>

#include "Platform/Tween/Easing.h"

using namespace Platform;

namespace {

// The last two fields are optional in a row: rows that omit them run with the defaults, while
// Flash rows use overshoot as the number of flashes.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
    float overshoot = Easing::DefaultOvershoot;
    float period = Easing::DefaultPeriod;
};

} // namespace

TEST(Easing, ValuesAtChosenPoints) {
    // With overshoot 2, OutBack at 0.5 gives 1 + 3 * (-0.125) + 2 * 0.25 = 1.125.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        // Back eases dip below 0 / rise above 1 by the overshoot.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.5f, 1.125f, 2.f},
        // Two flashes: up, then back down to the start.
        {Ease::Flash, 0.25f, 0.5f, 2.f},
        {Ease::Flash, 0.5f, 1.f, 2.f},
        {Ease::Flash, 0.75f, 0.5f, 2.f},
        {Ease::Flash, 1.f, 0.f, 2.f},
        {Ease::Flash, 1.f, 1.f, 3.f},
        // The default count is fractional: one full flash, then part of the way back.
        {Ease::Flash, 0.5f, 0.85079f},
        {Ease::Flash, 1.f, 0.29842f},
        // Power shrinks later flashes (positive) or earlier ones (negative).
        {Ease::Flash, 0.5f, 0.75f, 2.f, 0.5f},
        {Ease::Flash, 1.f / 6, 2.f / 9, 3.f, -1.f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, c.overshoot, c.period), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsExactlyAtOneClampingT) {
    const Ease eases[] = {Ease::Linear,   Ease::InQuad,     Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                          Ease::OutCubic, Ease::InOutCubic, Ease::InBack,  Ease::OutBack,   Ease::Flash};
    for (const Ease ease : eases) {
        // Flash reaches 1 at the end only for an odd whole count: the default ends at 0.29842, so
        // one flash is used here.
        const float flashes = ease == Ease::Flash ? 1.f : Easing::DefaultOvershoot;
        EXPECT_EQ(Easing::Evaluate(ease, 0.f, flashes), 0.f) << static_cast<int>(ease);
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f, flashes), 0.f) << static_cast<int>(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.f, flashes), 1.f) << static_cast<int>(ease);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f, flashes), 1.f) << static_cast<int>(ease);
    }
}
