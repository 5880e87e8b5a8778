#include <gtest/gtest.h>

#include <set>

#include "Service/LastInventedElements/LastInventedElementsService.h"

// The waits between cycles as the bounds give them, a developer page being free to set any two.
TEST(LastInventedElementsService, WaitsAreDrawnFromTheBoundsWithTheMaximumExcludedAndOddBoundsMadeSound) {
    struct Case {
        int min, max;
        std::set<int> expected; // every wait the bounds may give
    };
    std::set<int> defaults;
    for (int s = 120; s < 150; ++s)
        defaults.insert(s);
    const Case cases[] = {
        {120, 150, defaults},                  // the defaults: 120 to 149
        {5, 6, {5}},          {5, 5, {5}},     // a maximum not above the minimum waits the minimum
        {9, 3, {9}},          {-3, 2, {0, 1}}, // a bound below zero counts as zero
        {-5, -1, {0}},                         // and 0 waits one frame
        {0, 0, {0}},
    };
    LastInventedElementsService feed(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    feed.SetRandomSeed(7);
    for (const auto& c : cases) {
        feed.MinDelayInSeconds = c.min;
        feed.MaxDelayInSeconds = c.max;
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(feed.NextDelayInSeconds());
        EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
    }
}
