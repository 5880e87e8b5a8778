/*
 * Checks parsing, formatting, comparison, range limits and zone conversion of dates, and the text
 * form of time spans. A date carries a wall time and an optional offset in minutes. Equality
 * compares instants, while IdenticalTo also tells different offsets apart, so the tests choose
 * between them deliberately. Both types count time in ticks of a ten-millionth of a second, and
 * text that cannot be parsed gives an empty optional.
 */
#include <gtest/gtest.h>

#include "Platform/Time/DateTime.h"
#include "Platform/Time/TimeSpan.h"
#include "support/LocalZone.h"

using namespace Platform;

namespace {

// Ticks in one second, the unit of the fractions and spans below.
constexpr std::int64_t Second = 10'000'000;

struct Parts {
    int year, month, day, hour, minute, second;
    // In ticks, so the text .123456 becomes 1234560.
    std::int64_t fraction;
    // Minutes from UTC, empty when the text names no zone. That differs from 0, which stands for
    // an explicit UTC.
    std::optional<int> offset;
};

TEST(DateTime, ParsesIso8601WithAndWithoutFractionAndZone) {
    struct Case {
        const char* text;
        std::optional<Parts> expected;
    };
    // Digits past the seventh are cut off, not rounded: .1234567891 gives 1234567. An offset's
    // sign covers its minutes too, so -05:30 is -(5 * 60 + 30) = -330. Among the refused texts are
    // 29 February in a year that is not a leap year, hour 24, a point with no digits after it and
    // an offset of 19 hours.
    const Case cases[] = {
        {"2024-05-05T12:30:45Z", Parts{2024, 5, 5, 12, 30, 45, 0, 0}},
        {"2024-05-05T12:30:45.123456+02:00", Parts{2024, 5, 5, 12, 30, 45, 1234560, 120}},
        {"2024-05-05 12:30:45.123456", Parts{2024, 5, 5, 12, 30, 45, 1234560, std::nullopt}},
        {"2024-05-05T12:30:45.1234567891-05:30", Parts{2024, 5, 5, 12, 30, 45, 1234567, -330}},
        {"2024-05-05T12:30:45-0530", Parts{2024, 5, 5, 12, 30, 45, 0, -330}},
        {"2024-05-05T12:30:45+02", Parts{2024, 5, 5, 12, 30, 45, 0, 120}},
        {"2024-05-05t12:30z", Parts{2024, 5, 5, 12, 30, 0, 0, 0}},
        {"  2024-02-29  ", Parts{2024, 2, 29, 0, 0, 0, 0, std::nullopt}},
        {"0001-01-01T00:00:00", Parts{1, 1, 1, 0, 0, 0, 0, std::nullopt}},
        {"9999-12-31T23:59:59.9999999", Parts{9999, 12, 31, 23, 59, 59, 9999999, std::nullopt}},
        {"", std::nullopt},
        {"not a date", std::nullopt},
        {"2023-02-29T00:00:00", std::nullopt},
        {"2024-13-01T00:00:00", std::nullopt},
        {"2024-05-05T24:00:00", std::nullopt},
        {"2024-05-05T12:60:00", std::nullopt},
        {"2024-05-05T12:30:45.", std::nullopt},
        {"2024-05-05T12:30:45+19:00", std::nullopt},
        {"2024-05-05T12:30:45Z junk", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"24-05-05", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::Parse(c.text);
        // Stops on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        const Parts& e = *c.expected;
        EXPECT_EQ(parsed->Year(), e.year);
        EXPECT_EQ(parsed->Month(), e.month);
        EXPECT_EQ(parsed->Day(), e.day);
        EXPECT_EQ(parsed->Hour(), e.hour);
        EXPECT_EQ(parsed->Minute(), e.minute);
        EXPECT_EQ(parsed->Second(), e.second);
        EXPECT_EQ(parsed->Fraction().count(), e.fraction);
        EXPECT_EQ(parsed->OffsetMinutes(), e.offset);
    }
}

TEST(DateTime, FormatsIsoTextThatParsesBackIdentically) {
    struct Case {
        const char* text;
        const char* iso;
    };
    // Trailing zeros of the fraction are dropped, Z is written as +00:00, and a date without a
    // zone gets no suffix.
    const Case cases[] = {
        {"2024-05-05 12:30:45", "2024-05-05T12:30:45"},
        {"2024-05-05T12:30:45.1200Z", "2024-05-05T12:30:45.12+00:00"},
        {"2024-05-05T12:30:45.0000001-05:30", "2024-05-05T12:30:45.0000001-05:30"},
        {"0001-01-01", "0001-01-01T00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->ToIsoString(), c.iso);
        const auto again = DateTime::Parse(parsed->ToIsoString());
        ASSERT_TRUE(again);
        // Stricter than equality, which would also accept the same instant with a different
        // offset.
        EXPECT_TRUE(again->IdenticalTo(*parsed));
    }
}

TEST(DateTime, FormatsCustomPatterns) {
    const auto t = *DateTime::FromParts(2024, 5, 5, 12, 30, 45, Ticks{1234567}, 0);
    // Six places of 1234567 give 123456: the seventh digit is cut off, where rounding would have
    // given 123457.
    EXPECT_EQ(t.Format("yyyy-MM-dd HH:mm:ss.ffffff"), "2024-05-05 12:30:45.123456");
    EXPECT_EQ(t.Format("dd/MM/yyyy f K"), "05/05/2024 1 +00:00");
    // Without an offset, K writes nothing.
    EXPECT_EQ(t.WithOffset(std::nullopt).Format("HH:mmK"), "12:30");
}

TEST(DateTime, ComparesInstantsAcrossOffsets) {
    const auto utc = *DateTime::Parse("2024-05-05T10:00:00Z");
    const auto berlin = *DateTime::Parse("2024-05-05T12:00:00+02:00");
    const auto later = *DateTime::Parse("2024-05-05T11:00:00+02:00"); // 09:00 UTC, so earlier
    EXPECT_EQ(utc, berlin);
    // The same instant, but one has offset 0 and the other 120.
    EXPECT_FALSE(utc.IdenticalTo(berlin));
    EXPECT_LT(later, utc);
    EXPECT_EQ(berlin.ToUniversalTime().Hour(), 10);
    EXPECT_EQ(berlin.ToUniversalTime().OffsetMinutes(), 0);
    // 10:00 UTC less 09:00 UTC is one hour, whatever offsets the two were written in.
    EXPECT_EQ((berlin - later).count(), 3600 * Second);
    EXPECT_EQ(utc.ToOffset(-60).Hour(), 9);
}

TEST(DateTime, StaysWithinTheRepresentableRange) {
    EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.9999999");
    // Going past either end stops at the limit instead of failing.
    EXPECT_TRUE((DateTime::MaxValue() + Ticks{Second}).IdenticalTo(DateTime::MaxValue()));
    EXPECT_TRUE((DateTime::MinValue() - Ticks{Second}).IdenticalTo(DateTime::MinValue()));
    // Spans too big for the tick count still clamp rather than wrap around.
    const auto now = DateTime::UtcNow();
    // This many days, at 864,000,000,000 ticks each, still fits just under the largest 64-bit
    // count, but adding it to the present does not.
    const auto longest = ParseTimeSpan("10675198.00:00:00");
    ASSERT_TRUE(longest);
    EXPECT_EQ((now + *longest).WallTicks(), DateTime::MaxValue().WallTicks());
    EXPECT_EQ((now + Ticks::max()).WallTicks(), DateTime::MaxValue().WallTicks());
    // The smallest count has no positive counterpart in 64 bits, so subtracting it cannot be done
    // by negating it and adding.
    EXPECT_EQ((now - Ticks::min()).WallTicks(), DateTime::MaxValue().WallTicks());
    EXPECT_EQ((now + Ticks::min()).WallTicks(), DateTime::MinValue().WallTicks());
    // Clamping keeps the offset of the date it started from.
    EXPECT_EQ((now + Ticks::max()).OffsetMinutes(), 0);
    EXPECT_LT(DateTime::MinValue(), DateTime::UtcNow());
    EXPECT_LT(DateTime::UtcNow(), DateTime::MaxValue());
}

TEST(DateTime, ConvertsToAndFromTheSystemClock) {
    const auto epoch = DateTime::FromSystemClock(std::chrono::system_clock::time_point{});
    EXPECT_EQ(epoch.ToIsoString(), "1970-01-01T00:00:00+00:00");
    const auto t = *DateTime::Parse("2024-05-05T12:30:45.5+02:00");
    // A system clock time point holds no offset, so the round trip is compared by instant and not
    // with IdenticalTo.
    EXPECT_EQ(DateTime::FromSystemClock(t.ToSystemClock()), t);
}

// Local time follows the process's zone.
class LocalZone : public ::testing::Test {
    // The test framework builds a new fixture for each test, so the zone is set up before the test
    // body runs and released after it.
    TestSupport::LocalZone _zone;
};

TEST_F(LocalZone, ConvertsBetweenUtcAndLocalTime) {
    struct Case {
        const char* text;
        int localHour;
        int offset;
    };
    // The zone is one hour ahead of UTC in January and two in July. In the last row, 12:00 at
    // -03:00 is 15:00 UTC and so 17:00 local.
    const Case cases[] = {
        {"2024-01-15T12:00:00Z", 13, 60},
        {"2024-07-15T12:00:00Z", 14, 120},
        {"2024-07-15T12:00:00-03:00", 17, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto local = DateTime::Parse(c.text)->ToLocalTime();
        EXPECT_EQ(local.Hour(), c.localHour);
        EXPECT_EQ(local.OffsetMinutes(), c.offset);
    }
    // AsLocal keeps the wall time and adds the zone's offset, unlike ToLocalTime, which converts
    // an instant. So 14:00 stays 14:00 with +120, which is 12:00 UTC.
    const auto summer = DateTime::Parse("2024-07-15T14:00:00")->AsLocal();
    EXPECT_EQ(summer.OffsetMinutes(), 120);
    EXPECT_EQ(summer.ToUniversalTime().Hour(), 12);
}

TEST(TimeSpan, FormatsDaysHoursMinutesSecondsAndFraction) {
    struct Case {
        std::int64_t ticks;
        const char* text;
    };
    // Days appear only when there are some, a fraction is written with all seven digits, and a
    // minus sign stands before the whole span: -90 seconds is "-00:01:30".
    const Case cases[] = {
        {0, "00:00:00"},
        {(10 * 3600 + 5 * 60 + 7) * Second, "10:05:07"},
        {86400 * Second, "1.00:00:00"},
        {(2 * 86400 + 3600) * Second + Second / 2, "2.01:00:00.5000000"},
        {-90 * Second, "-00:01:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatTimeSpan(Ticks{c.ticks}), c.text);
        // The same table is read backwards, so each text must also parse to its exact tick count.
        EXPECT_EQ(ParseTimeSpan(c.text), Ticks{c.ticks});
    }
}

TEST(TimeSpan, ParsesTheShortFormsAndRefusesMalformedText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // Two fields are hours and minutes, so "10:00" is 36000 seconds, while a lone number counts
    // days. The sign covers the whole span: "-1.02:03:04" is -(86400 + 2 * 3600 + 3 * 60 + 4).
    // Hour 24 is refused, since a full day has to be written as a day, and so is a number too
    // large to hold.
    const Case cases[] = {
        {"10:00", 36000},
        {"1.00:00:00", 86400},
        {"3", 3 * 86400},
        {" 21:00:00 ", 75600},
        {"-1.02:03:04", -(86400 + 7384)},
        {"", std::nullopt},
        {"24:00:00", std::nullopt},
        {"10:60", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"ten", std::nullopt},
        {"10:00:00.x", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseTimeSpan(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->count(), *c.seconds * Second);
        }
    }
}

} // namespace
