#pragma once
// The three ways the player record reads its date texts: strict (a bad text fails the record), lenient
// (a bad text means "never") and the expiry of timed infinite energy.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/DateTime.h"

class UserDateParse {
public:
    // A date-time with offset; a text without one is local time. Absent or unparsable throws
    // std::runtime_error naming the member.
    static Platform::DateTime Strict(const std::optional<std::string>& text, std::string_view member);
    // As Strict, but absent, empty or unparsable gives the minimum with offset zero.
    static Platform::DateTime Lenient(const std::optional<std::string>& text);
    // A date-time without offset, read as UTC: a text with an offset becomes its instant in UTC, one
    // without is taken as written. Absent, empty or unparsable gives the minimum: no timed infinite
    // energy.
    static Platform::DateTime Expiry(const std::optional<std::string>& text);
};
