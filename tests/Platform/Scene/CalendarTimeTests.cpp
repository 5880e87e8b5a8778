/*
 * Checks that a living Runtime puts its manual clock behind DateTime::UtcNow, and that the system
 * clock is back once the runtime is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Platform/Scene/Runtime.h"
#include "Platform/Time/DateTime.h"

using namespace Platform;

TEST(CalendarTime, TheGamesNowFollowsTheRuntimesManualClockAndReturnsToTheSystemClockAfter) {
    const auto start = DateTime::FromParts(2030, 3, 1, 12, 0, 0, {}, 0);
    ASSERT_TRUE(start);
    {
        // The inner block ends the runtime's life before the real time is compared.
        Runtime runtime;
        runtime.Manual()->SetCalendarNow(start->ToSystemClock());
        EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2030-03-01T12:00:00+00:00");
        runtime.Advance(0.5);
        // Compared with a tolerance, as the step is given in floating point seconds.
        EXPECT_LT(std::chrono::abs(DateTime::UtcNow() - *start - std::chrono::milliseconds(500)),
                  std::chrono::milliseconds(1));
        runtime.Manual()->Advance(2 * 24 * 3600); // a player who comes back two days later
        EXPECT_EQ(DateTime::UtcNow().Day(), 3);
    }
    const auto real = DateTime::FromSystemClock(std::chrono::system_clock::now());
    const auto gap = DateTime::UtcNow() - real;
    EXPECT_LT(std::chrono::abs(gap), std::chrono::seconds(5)) << "the system clock once the runtime is gone";
}
