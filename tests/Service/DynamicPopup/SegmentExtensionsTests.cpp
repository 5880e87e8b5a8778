/*
 * Checks which players a popup segment admits by user list and by version bounds. The app version
 * is set first, because the bounds are compared with it. Bad bounds, or a user list without a
 * player to look up, must throw instead of answering no.
 */
#include <gtest/gtest.h>

#include "Service/DynamicPopup/SegmentExtensions.h"
#include "Service/User/Model/User.h"

namespace {

// The version is set through a static call and would outlive the test, so the destructor clears it
// for the next one.
struct AppVersion {
    explicit AppVersion(const char* version) { SegmentExtensions::SetCurrentVersionForTests(version); }
    ~AppVersion() { SegmentExtensions::SetCurrentVersionForTests(std::nullopt); }
};

} // namespace

TEST(SegmentExtensions, TheAudienceRule) {
    AppVersion app("1.2.0");
    User player;
    player.Id = "player-1";
    struct Case {
        const char* name;
        std::optional<Segment> segment;
        bool belongs;
    };
    // 1.2 ranks below 1.2.0, so as a maximum it shuts out app 1.2.0 and as a minimum it lets it
    // in.
    const Case cases[] = {
        {"no segment", std::nullopt, true},
        {"min equal", Segment{std::nullopt, "1.2.0", std::nullopt}, true},
        {"max equal", Segment{std::nullopt, std::nullopt, "1.2.0"}, true},
        {"max 1.2 is below 1.2.0", Segment{std::nullopt, std::nullopt, "1.2"}, false},
        {"min 1.2 passes", Segment{std::nullopt, "1.2", std::nullopt}, true},
        {"1.10 is above 1.9", Segment{std::nullopt, "1.10", std::nullopt}, false},
        {"listed", Segment{std::vector<std::string>{"player-1"}, std::nullopt, std::nullopt}, true},
        {"another case", Segment{std::vector<std::string>{"Player-1"}, std::nullopt, std::nullopt}, false},
        {"an empty list is none", Segment{std::vector<std::string>{}, std::nullopt, std::nullopt}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentExtensions::IsSegmented(c.segment, &player), c.belongs) << c.name;
}

TEST(SegmentExtensions, ABoundThatIsNotAVersionIsAnError) {
    AppVersion app("1.2.0");
    // No user list is given, so the null player does not matter and the bound alone causes the
    // throw.
    for (const char* bound : {"1", "1.2.3.4.5", "1.x", "1.-2", "", "1..2"})
        EXPECT_THROW(SegmentExtensions::IsSegmented(Segment{std::nullopt, bound, std::nullopt}, nullptr),
                     std::invalid_argument)
            << bound;
    EXPECT_THROW(SegmentExtensions::IsSegmented(
                     Segment{std::vector<std::string>{"a"}, std::nullopt, std::nullopt}, nullptr),
                 std::logic_error);
}
