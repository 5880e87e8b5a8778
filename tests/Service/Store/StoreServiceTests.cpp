/*
 * Checks the store service's revenue sums: which thresholds a new total reaches, and adding prices
 * without rounding drift.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Service/Store/StoreService.h"

namespace {

TEST(StoreService, LogsEachRevenueThresholdTheTotalReachesForTheFirstTime) {
    // The thresholds follow from the two arguments alone, so null collaborators will do.
    const StoreService service(nullptr, nullptr, nullptr, {}, nullptr, nullptr, nullptr, nullptr, nullptr);
    struct Case {
        double from;
        double to;
        std::vector<int> crossed;
    };
    // Reaching a threshold exactly counts, as in 45 to 50; starting on it, as in 20 to 30,
    // doesn't.
    const std::vector<Case> cases = {
        {15, 25, {20}}, {10, 120, {20, 50, 100}}, {20, 30, {}}, {45, 50, {50}}, {0, 19.99, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_EQ(service.CrossedThresholds(c.from, c.to), c.crossed);
    }
}

TEST(StoreService, AddsCataloguePricesInWholeCents) {
    EXPECT_DOUBLE_EQ(StoreService::AddRevenue(StoreService::AddRevenue(0, 19.99f), 0.01f), 20.0);
    EXPECT_DOUBLE_EQ(StoreService::AddRevenue(15.01, 4.99f), 20.0);
    EXPECT_DOUBLE_EQ(StoreService::AddRevenue(0, 0.0f), 0.0);
}

} // namespace
