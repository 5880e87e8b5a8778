#pragma once
// A calendar date and time of day in 100-nanosecond ticks from 0001-01-01 to 9999-12-31, with the UTC
// offset it was given in, if any. Wire records, stored records and the game's timers share this one type.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The resolution of date-times and time spans.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A value without an offset stands for the time as written. Instant arithmetic and comparisons take
// such a value as UTC, so two values without offsets compare by what they say.
class DateTime {
public:
    DateTime() = default; // the minimum, 0001-01-01 00:00:00 without offset

    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, Ticks fraction = Ticks{},
                                             std::optional<int> offsetMinutes = std::nullopt);
    // Ticks since 0001-01-01 00:00 as written; clamped to the representable range.
    static DateTime FromTicks(Ticks wall, std::optional<int> offsetMinutes = std::nullopt);
    static DateTime FromSystemClock(std::chrono::system_clock::time_point time); // offset zero
    static DateTime MinValue();
    static DateTime MaxValue();
    // The calendar's now: the frame loop's clock when one runs on this thread (see CalendarSource).
    static DateTime UtcNow();
    static DateTime Now(); // local time with the local offset

    // ISO 8601: yyyy-MM-dd, then optionally "T" or a blank and HH:mm[:ss[.fraction]], then optionally
    // "Z" or an offset +hh:mm, +hhmm or +hh. Surrounding blanks are allowed.
    static std::optional<DateTime> Parse(std::string_view text);
    // yyyy-MM-ddTHH:mm:ss, the fraction when not zero (at most 7 digits), then the offset as +hh:mm.
    std::string ToIsoString() const;
    // Tokens yyyy MM dd HH mm ss, f to fffffff (fraction digits) and K (offset or nothing); every other
    // character is copied.
    std::string Format(std::string_view pattern) const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    Ticks Fraction() const; // below one second
    Ticks WallTicks() const { return Ticks{_ticks}; }
    Ticks UtcTicks() const; // the instant
    std::optional<int> OffsetMinutes() const { return _offsetMinutes; }
    bool HasOffset() const { return _offsetMinutes.has_value(); }

    DateTime ToUniversalTime() const; // the same instant with offset zero
    DateTime ToLocalTime() const;     // the same instant with the local offset
    DateTime ToOffset(int offsetMinutes) const;
    DateTime AsLocal() const; // the same wall time with the local offset in force at that time
    DateTime WithOffset(std::optional<int> offsetMinutes) const {
        return FromTicks(WallTicks(), offsetMinutes);
    }
    std::chrono::system_clock::time_point ToSystemClock() const;

    // Clamped to the representable range, however big the span.
    DateTime operator+(Ticks span) const;
    DateTime operator-(Ticks span) const;
    Ticks operator-(const DateTime& other) const { return UtcTicks() - other.UtcTicks(); }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.UtcTicks() == b.UtcTicks(); }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.UtcTicks().count() <=> b.UtcTicks().count();
    }
    // Same wall time and same offset, not only the same instant.
    bool IdenticalTo(const DateTime& other) const {
        return _ticks == other._ticks && _offsetMinutes == other._offsetMinutes;
    }

private:
    std::int64_t _ticks = 0;
    std::optional<int> _offsetMinutes;
};

// A date-time that stands for an instant: read from a text without an offset (Parse, JSON) it takes
// the local offset in force at that time.
class DateTimeOffset : public DateTime {
public:
    DateTimeOffset() = default;
    DateTimeOffset(const DateTime& value) : DateTime(value) {}
    static std::optional<DateTimeOffset> Parse(std::string_view text) {
        const auto read = DateTime::Parse(text);
        if (!read) return std::nullopt;
        return DateTimeOffset(read->HasOffset() ? *read : read->AsLocal());
    }
};

// The local offset in minutes at a UTC instant given in ticks since 0001-01-01.
int LocalOffsetMinutesAt(Ticks utc);

} // namespace Platform
