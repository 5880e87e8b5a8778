/*
 * Decides membership by parsing the segment's bounds and comparing them with the application's
 * version, then searching the id list. The application's version is parsed once and kept in a
 * function-local static; the test override sits in a second one and takes effect only because
 * setting it clears the first. Neither static is guarded by a lock.
 */
#include "Service/DynamicPopup/SegmentExtensions.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "Platform/Scene/ApplicationInfo.h"
#include "Service/User/Model/User.h"

namespace {

std::optional<std::string>& VersionOverride() {
    static std::optional<std::string> version;
    return version;
}

std::optional<SegmentExtensions::Version>& ParsedCurrent() {
    static std::optional<SegmentExtensions::Version> version;
    return version;
}

} // namespace

SegmentExtensions::Version SegmentExtensions::Version::Parse(std::string_view text) {
    Version version;
    std::size_t start = 0;
    while (true) {
        const auto dot = text.find('.', start);
        const auto part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects trailing characters as in "1.2b", and the empty check rejects
        // "1..2" and "1.2."; a number too large for long long fails through error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            throw std::invalid_argument("'" + std::string(text) + "' is not a version");
        version.parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (version.parts.size() < 2 || version.parts.size() > 4)
        throw std::invalid_argument("'" + std::string(text) + "' is not a version");
    return version;
}

// Compares number by number, so 1.10 is above 1.9; only when all shared parts are equal does the
// longer version win.
std::strong_ordering operator<=>(const SegmentExtensions::Version& a, const SegmentExtensions::Version& b) {
    const auto common = std::min(a.parts.size(), b.parts.size());
    for (std::size_t i = 0; i < common; ++i)
        if (const auto order = a.parts[i] <=> b.parts[i]; order != 0) return order;
    return a.parts.size() <=> b.parts.size();
}

const SegmentExtensions::Version& SegmentExtensions::CurrentVersion() {
    auto& parsed = ParsedCurrent();
    // If Parse throws, nothing is cached and the next call tries again.
    if (!parsed) parsed = Version::Parse(VersionOverride().value_or(Platform::ApplicationInfo::Version()));
    return *parsed;
}

void SegmentExtensions::SetCurrentVersionForTests(std::optional<std::string> version) {
    VersionOverride() = std::move(version);
    // Without this reset CurrentVersion would keep returning the version parsed earlier.
    ParsedCurrent().reset();
}

bool SegmentExtensions::IsSegmented(const std::optional<Segment>& segment, const User* user) {
    if (!segment) return true;
    if (segment->MinVersion && Version::Parse(*segment->MinVersion) > CurrentVersion()) return false;
    // Length matters at the bounds: application version 1.2.0 is outside a MaxVersion of "1.2",
    // and application version 1.2 is below a MinVersion of "1.2.0".
    if (segment->MaxVersion && Version::Parse(*segment->MaxVersion) < CurrentVersion()) return false;
    if (segment->UserIds && !segment->UserIds->empty()) {
        // Reached only after both bounds pass, so a null user is accepted when a bound already
        // excludes the player or no ids are listed.
        if (!user) throw std::logic_error("The audience lists players but no player was given");
        const auto& ids = *segment->UserIds;
        return std::find(ids.begin(), ids.end(), user->Id) != ids.end();
    }
    return true;
}
