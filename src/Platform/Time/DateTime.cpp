/*
 * Stores a date-time as wall-clock ticks since 0001-01-01 plus an optional offset in minutes, and
 * derives everything else from that pair. Parse and FromParts refuse bad input, while FromTicks
 * clamps, and adding a span or changing the offset ends there. This keeps _ticks within
 * 0..MaxTicks, which the field getters rely on. Calendar fields pass through DaysFromCivil and
 * CivilFromDays, which count from 1970 and are shifted by DaysTo1970. Comparisons and offset
 * changes go through UtcTicks, and local time through LocalOffsetMinutesAt.
 */
#include "Platform/Time/DateTime.h"

#include "Platform/Time/CalendarSource.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fmt/format.h>

namespace Platform {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
constexpr std::int64_t DaysTo1970 = 719'162;                 // from 0001-01-01
constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
constexpr int MaxOffsetMinutes = 18 * 60;

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known era algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the last months of the year before, so the leap day falls at
    // the end of the shifted year and moves no other month.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so a negative year is lowered by 399 first: year -1
    // lands in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969: era 4, yoe 369, doy 306 and doe 135080, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil: it undoes the same shift, then peels off the 400-year era, the year in
// it and the day in a year that starts on 1 March.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The divisions cancel the leap days so that 365 fits each year. On the last day of an era,
    // doe 146096, this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which belong to the next civil
    // year; the return line adds that year back.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1..12 because it indexes the table; FromParts checks it before calling.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Rounds down where plain division rounds toward zero: -1 over 10'000'000 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The sign is taken apart from the digits, since -30 / 60 is 0 and would lose it: -30 gives
// "-00:30".
std::string FormatOffset(int minutes) {
    const char sign = minutes < 0 ? '-' : '+';
    const int a = std::abs(minutes);
    return fmt::format("{}{:02}:{:02}", sign, a / 60, a % 60);
}

// A small cursor over the text being parsed.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _pos >= _text.size(); }
    // The '\0' at the end is neither a digit nor a character the parser looks for, so the readers
    // below stop there without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++_pos;
        return true;
    }
    // Exactly `count` digits.
    std::optional<int> Digits(int count) {
        // On failure the digits already read stay consumed, so a caller has to give up rather than
        // try another reading from here.
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(Peek()))) return std::nullopt;
            value = value * 10 + (_text[_pos++] - '0');
        }
        return value;
    }
    // One or more digits read as a fraction of a second; digits past the seventh are dropped.
    std::optional<std::int64_t> Fraction() {
        std::int64_t ticks = 0;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            if (digits < 7) ticks = ticks * 10 + (_text[_pos] - '0');
            ++digits;
            ++_pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions up to ticks: "5" is padded with six zeros to 5'000'000, half a
        // second.
        for (int i = digits; i < 7; ++i)
            ticks *= 10;
        return ticks;
    }

private:
    // Only a view, so the parsed text must outlive the reader.
    std::string_view _text;
    std::size_t _pos = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Returns minutes east of UTC, or nothing when the text is no valid offset: "+0530" gives 330 and
// "-08" gives -480.
std::optional<int> ReadOffset(Reader& r) {
    if (r.Take('Z') || r.Take('z')) return 0;
    int sign = 0;
    if (r.Take('+'))
        sign = 1;
    else if (r.Take('-'))
        sign = -1;
    else
        return std::nullopt;
    const auto hours = r.Digits(2);
    if (!hours) return std::nullopt;
    int minutes = 0;
    if (!r.AtEnd()) {
        r.Take(':');
        const auto m = r.Digits(2);
        if (!m || *m > 59) return std::nullopt;
        minutes = *m;
    }
    const int total = *hours * 60 + minutes;
    // Hours have no check of their own; this bound on the total refuses "+19:00" as well as
    // "+18:01".
    if (total > MaxOffsetMinutes) return std::nullopt;
    return sign * total;
}

} // namespace

// Refuses any part out of range instead of clamping or carrying it over, so 30 February and second
// 60 both give nothing.
std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            Ticks fraction, std::optional<int> offsetMinutes) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fraction.count() < 0 || fraction.count() >= TicksPerSecond) return std::nullopt;
    if (offsetMinutes && std::abs(*offsetMinutes) > MaxOffsetMinutes) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) + DaysTo1970;
    DateTime result;
    // The Ticks constants are 64-bit, so each product is computed in 64 bits although the parts
    // are int.
    result._ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond + fraction.count();
    result._offsetMinutes = offsetMinutes;
    return result;
}

// Wall ticks and offset are clamped separately; bringing the offset into range does not move the
// wall time.
DateTime DateTime::FromTicks(Ticks wall, std::optional<int> offsetMinutes) {
    DateTime result;
    result._ticks = std::clamp<std::int64_t>(wall.count(), 0, MaxTicks);
    if (offsetMinutes)
        result._offsetMinutes = std::clamp(*offsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
    return result;
}

DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(time.time_since_epoch());
    // Unix time is UTC, hence the fixed offset of zero.
    return FromTicks(Ticks{DaysTo1970 * TicksPerDay} + sinceEpoch, 0);
}

DateTime DateTime::MinValue() {
    return DateTime{};
}
DateTime DateTime::MaxValue() {
    return FromTicks(Ticks{MaxTicks});
}
DateTime DateTime::UtcNow() {
    return FromSystemClock(CalendarSource::CurrentNow());
}
DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

// Only the shape of the text is checked here; ranges are left to FromParts, so "2024-13-01" reads
// well and is refused at the end.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader r(Trim(text));
    const auto year = r.Digits(4);
    if (!year || !r.Take('-')) return std::nullopt;
    const auto month = r.Digits(2);
    if (!month || !r.Take('-')) return std::nullopt;
    const auto day = r.Digits(2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    std::optional<int> offset;
    // Once a separator is taken, hours and minutes must follow. An offset may also come straight
    // after the date, as in "2024-01-05+02:00".
    if (r.Take('T') || r.Take('t') || r.Take(' ')) {
        const auto h = r.Digits(2);
        if (!h || !r.Take(':')) return std::nullopt;
        const auto m = r.Digits(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (r.Take(':')) {
            const auto s = r.Digits(2);
            if (!s) return std::nullopt;
            second = *s;
            if (r.Take('.') || r.Take(',')) {
                const auto f = r.Fraction();
                if (!f) return std::nullopt;
                fraction = *f;
            }
        }
    }
    // Whatever is left has to be one complete offset; trailing text makes the whole parse fail.
    if (!r.AtEnd()) {
        offset = ReadOffset(r);
        if (!offset || !r.AtEnd()) return std::nullopt;
    }
    return FromParts(*year, *month, *day, hour, minute, second, Ticks{fraction}, offset);
}

std::string DateTime::ToIsoString() const {
    std::string text = Format("yyyy-MM-ddTHH:mm:ss");
    if (const auto f = Fraction().count(); f != 0) {
        // Padding to seven digits keeps leading zeros: 2'500'000 becomes "2500000" and then "25",
        // while 500 becomes "0000500" and then "00005". The test for a nonzero fraction ensures
        // that a digit is left to keep.
        std::string digits = fmt::format("{:07}", f);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    if (_offsetMinutes) text += FormatOffset(*_offsetMinutes);
    return text;
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Tokens are matched by the whole run of one character, so "yy" or "MMM" is no token and
        // is copied as it stands. Fraction digits are cut, not rounded.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        if (c == 'y' && run == 4)
            out += fmt::format("{:04}", Year());
        else if (c == 'M' && run == 2)
            out += fmt::format("{:02}", Month());
        else if (c == 'd' && run == 2)
            out += fmt::format("{:02}", Day());
        else if (c == 'H' && run == 2)
            out += fmt::format("{:02}", Hour());
        else if (c == 'm' && run == 2)
            out += fmt::format("{:02}", Minute());
        else if (c == 's' && run == 2)
            out += fmt::format("{:02}", Second());
        else if (c == 'f' && run <= 7)
            out += fmt::format("{:07}", Fraction().count()).substr(0, run);
        else if (c == 'K' && run == 1)
            out += _offsetMinutes ? FormatOffset(*_offsetMinutes) : "";
        else
            out.append(pattern.substr(i, run));
        i += run;
    }
    return out;
}

int DateTime::Year() const {
    // _ticks is never negative, so plain division already gives the whole day.
    return CivilFromDays(_ticks / TicksPerDay - DaysTo1970).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TicksPerDay - DaysTo1970).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TicksPerDay - DaysTo1970).day;
}
int DateTime::Hour() const {
    return static_cast<int>(_ticks % TicksPerDay / TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks % TicksPerHour / TicksPerMinute);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks % TicksPerMinute / TicksPerSecond);
}
Ticks DateTime::Fraction() const {
    return Ticks{_ticks % TicksPerSecond};
}

// An overflowing sum lies past one end of the range, and is clamped to that end.
DateTime DateTime::operator+(Ticks span) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(_ticks, span.count(), &sum)) sum = span.count() < 0 ? 0 : MaxTicks;
    return FromTicks(Ticks{sum}, _offsetMinutes);
}

// Taking away a negative span moves forward in time, so an overflow there ends at the maximum.
DateTime DateTime::operator-(Ticks span) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, span.count(), &difference))
        difference = span.count() < 0 ? MaxTicks : 0;
    return FromTicks(Ticks{difference}, _offsetMinutes);
}

// Wall time east of UTC runs ahead, so the offset is subtracted: 02:00 at +120 is 00:00 UTC. The
// result is not clamped and can fall outside 0..MaxTicks near either end of the range.
Ticks DateTime::UtcTicks() const {
    return Ticks{_ticks - _offsetMinutes.value_or(0) * TicksPerMinute};
}

DateTime DateTime::ToUniversalTime() const {
    return FromTicks(UtcTicks(), 0);
}

DateTime DateTime::ToLocalTime() const {
    return ToOffset(LocalOffsetMinutesAt(UtcTicks()));
}

DateTime DateTime::ToOffset(int offsetMinutes) const {
    return FromTicks(UtcTicks() + Ticks{offsetMinutes * TicksPerMinute}, offsetMinutes);
}

DateTime DateTime::AsLocal() const {
    // The offset at the wall time read as UTC is off by the offset itself near a change; a second look
    // from the corrected instant settles it.
    const int first = LocalOffsetMinutesAt(WallTicks());
    // Say the offset goes from +60 to +120 at 01:00 UTC. Wall time 01:30 first reads as 01:30 UTC
    // and finds +120; the second look, at 23:30 UTC the day before, finds the right +60.
    const int second = LocalOffsetMinutesAt(WallTicks() - Ticks{first * TicksPerMinute});
    return WithOffset(second);
}

std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
    const Ticks sinceEpoch = UtcTicks() - Ticks{DaysTo1970 * TicksPerDay};
    return std::chrono::system_clock::time_point{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch)};
}

int LocalOffsetMinutesAt(Ticks utc) {
    // Rounding down matters before 1970, where truncation would move an instant with a fraction
    // into the following second.
    const std::time_t seconds =
        static_cast<std::time_t>(FloorDiv(utc.count() - DaysTo1970 * TicksPerDay, TicksPerSecond));
    std::tm local{};
    // An instant that the C library cannot convert is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace Platform
