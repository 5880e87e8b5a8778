/*
 * Reads date texts under three policies for missing or bad input. Strict and Lenient share one
 * parser that fills in the local offset, and differ in what they do when it yields nothing. Expiry
 * parses on its own, because a text without an offset must not be taken as local time there.
 */
#include "Service/User/Model/UserDateParse.h"

#include <stdexcept>

using Platform::DateTime;

namespace {

// Absent and unparsable both give nothing, so Strict checks for absence itself to word its two
// errors apart.
std::optional<DateTime> ParseWithOffset(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto parsed = DateTime::Parse(*text);
    if (!parsed) return std::nullopt;
    return parsed->HasOffset() ? *parsed : parsed->AsLocal();
}

} // namespace

DateTime UserDateParse::Strict(const std::optional<std::string>& text, std::string_view member) {
    if (!text) throw std::runtime_error(std::string(member) + " is missing");
    const auto parsed = ParseWithOffset(text);
    if (!parsed) throw std::runtime_error(std::string(member) + " is not a date: \"" + *text + "\"");
    return *parsed;
}

DateTime UserDateParse::Lenient(const std::optional<std::string>& text) {
    return ParseWithOffset(text).value_or(DateTime::MinValue().WithOffset(0));
}

DateTime UserDateParse::Expiry(const std::optional<std::string>& text) {
    if (!text || text->empty()) return DateTime::MinValue();
    const auto parsed = DateTime::Parse(*text);
    if (!parsed) return DateTime::MinValue();
    // For example, 12:00 without an offset stays 12:00, while 12:00+02:00 becomes 10:00.
    if (!parsed->HasOffset()) return *parsed;
    // Callers compare the expiry with the UTC time, so a text with an offset keeps its instant as UTC.
    return parsed->ToUniversalTime().WithOffset(std::nullopt);
}
