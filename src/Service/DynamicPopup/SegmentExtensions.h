#pragma once
// The audience rule: whether a player belongs to a definition's Segment.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Service/DynamicPopup/Segment.h"

class User;

class SegmentExtensions {
public:
    // major.minor[.build[.revision]]: two to four non-negative whole numbers. A number left out
    // counts as less than any number given: 1.2 < 1.2.0 < 1.2.0.0.
    struct Version {
        std::vector<long long> parts;
        // Throws std::invalid_argument for a text that is not a version.
        static Version Parse(std::string_view text);
        friend std::strong_ordering operator<=>(const Version& a, const Version& b);
        friend bool operator==(const Version& a, const Version& b) = default;
    };

    // No segment: true. Then the version bounds (inclusive), then the id list when it is not empty
    // (exact, case-sensitive). Throws std::invalid_argument for a bound that is not a version, and
    // std::logic_error when the id list must be checked without a user.
    static bool IsSegmented(const std::optional<Segment>& segment, const User* user);
    // The application's version, parsed on first use.
    static const Version& CurrentVersion();
    // Tests compare against a version of their own; none: the application's.
    static void SetCurrentVersionForTests(std::optional<std::string> version);
};
