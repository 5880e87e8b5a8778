/*
 * Converts tick counts to text and back. FormatTimeSpan and ParseTimeSpan both set the sign aside,
 * work on the magnitude and split it into days, clock and fraction. The parser cuts its text into
 * views with Split, reads them with Number and FractionTicks, and returns nothing as soon as one
 * piece is malformed. FormatCountdown is a separate, lossy form for display.
 */
#include "Platform/Time/TimeSpan.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <vector>

namespace Platform {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

// Accepts digits only. The check comes first because from_chars would take a leading minus; a
// value too big for 64 bits gives nothing.
std::optional<std::int64_t> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Seven fraction digits at most count; later ones are dropped.
std::optional<std::int64_t> FractionTicks(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t ticks = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return std::nullopt;
        if (i < 7) ticks = ticks * 10 + (digits[i] - '0');
    }
    // Missing digits count as zeros: "25" becomes 2'500'000 ticks.
    for (std::size_t i = digits.size(); i < 7; ++i)
        ticks *= 10;
    return ticks;
}

// Empty pieces are kept, so "1:2:" yields a third, empty part, which Number then refuses. The
// views point into the caller's text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

} // namespace

std::string FormatTimeSpan(Ticks span) {
    // The most negative count has no positive counterpart.
    if (span.count() == std::numeric_limits<std::int64_t>::min()) span = Ticks{span.count() + 1};
    // Dividing the magnitude keeps a minus out of the single fields: minus 36 hours gives
    // "-1.12:00:00".
    const bool negative = span.count() < 0;
    std::int64_t t = negative ? -span.count() : span.count();
    const std::int64_t days = t / TicksPerDay;
    t %= TicksPerDay;
    std::string text = negative ? "-" : "";
    if (days != 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", t / TicksPerHour, t % TicksPerHour / TicksPerMinute,
                        t % TicksPerMinute / TicksPerSecond);
    if (const auto fraction = t % TicksPerSecond; fraction != 0) text += fmt::format(".{:07}", fraction);
    return text;
}

std::string FormatCountdown(Ticks span) {
    std::int64_t seconds = span.count() / TicksPerSecond;
    // Negating is in range even for the lowest count, because the division has already shrunk it.
    if (seconds < 0) seconds = -seconds;
    // The hours wrap at 24, so a span of 25 hours shows as "01:00:00".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

// Without a colon the whole text is a number of days, so "2" means two days; with one, it is a
// clock of two or three parts with optional days in front.
std::optional<Ticks> ParseTimeSpan(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);

    // Days bigger than this would overflow the tick count.
    constexpr std::int64_t MaxDays = std::numeric_limits<std::int64_t>::max() / TicksPerDay - 1;
    std::int64_t ticks = 0;
    const auto clock = text.find(':');
    if (clock == std::string_view::npos) {
        const auto days = Number(text);
        // The limit is one day below the largest that fits, which leaves room for the clock part
        // added further down.
        if (!days || *days > MaxDays) return std::nullopt;
        ticks = *days * TicksPerDay;
    } else {
        std::int64_t days = 0;
        // Only the text before the first colon is searched, so the dot of a fraction is not
        // mistaken for the one after the days.
        const auto dot = text.substr(0, clock).find('.');
        if (dot != std::string_view::npos) {
            const auto d = Number(text.substr(0, dot));
            if (!d || *d > MaxDays) return std::nullopt;
            days = *d;
            text.remove_prefix(dot + 1);
        }
        const auto parts = Split(text, ':');
        if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
        const auto hours = Number(parts[0]);
        const auto minutes = Number(parts[1]);
        // Fields do not carry over: "24:00" is refused and has to be written as "1.00:00".
        if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
        std::int64_t seconds = 0;
        std::int64_t fraction = 0;
        if (parts.size() == 3) {
            const auto secondsPart = parts[2].substr(0, parts[2].find('.'));
            const auto s = Number(secondsPart);
            if (!s || *s > 59) return std::nullopt;
            seconds = *s;
            // A shorter seconds part means there was a dot, and digits must then follow:
            // "00:00:01." is refused.
            if (secondsPart.size() < parts[2].size()) {
                const auto f = FractionTicks(parts[2].substr(secondsPart.size() + 1));
                if (!f) return std::nullopt;
                fraction = *f;
            }
        }
        ticks = days * TicksPerDay + *hours * TicksPerHour + *minutes * TicksPerMinute +
                seconds * TicksPerSecond + fraction;
    }
    return Ticks{negative ? -ticks : ticks};
}

} // namespace Platform
