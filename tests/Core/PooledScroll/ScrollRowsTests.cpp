/*
 * Checks how a list of active rows is brought from one index range to another with as few changes
 * as possible. MoveTo passes the active list and the new range to ScrollRows::Update, whose two
 * callbacks log each release and each insertion. Comparing that log line by line fixes the order
 * of the work as well as its result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/PooledScroll/ScrollRows.h"

namespace {

struct Row {
    int Index = 0;
};

// Rows over a range, recording which indices are added where and which are released.
struct Rows {
    // Owns every row ever made, released ones included, so the plain pointers in active stay valid
    // for the whole test.
    std::vector<std::unique_ptr<Row>> store;
    std::vector<Row*> active;
    std::vector<std::string> log;

    void MoveTo(int start, int end) {
        // The two callbacks are not symmetric: the release callback only logs, as Update itself
        // takes the row out of active, while the add callback has to insert the new row.
        ScrollRows::Update(
            active, start, end, [&](Row& row) { log.push_back("release " + std::to_string(row.Index)); },
            [&](int index, InsertType insert) {
                store.push_back(std::make_unique<Row>(Row{index}));
                if (insert == InsertType::First)
                    active.insert(active.begin(), store.back().get());
                else
                    active.push_back(store.back().get());
                log.push_back((insert == InsertType::First ? "first " : "last ") + std::to_string(index));
            });
    }
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const Row* r : active)
            indices.push_back(r->Index);
        return indices;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

} // namespace

TEST(ScrollRows, StepsTouchOnlyTheRowsEnteringOrLeaving) {
    Rows rows;
    rows.MoveTo(0, 3);
    EXPECT_EQ(rows.Take(), (Lines{"last 0", "last 1", "last 2", "last 3"}));

    rows.MoveTo(1, 4);
    // Releases come before additions. The rows kept, 1 to 3, do not appear in the log at all.
    EXPECT_EQ(rows.Take(), (Lines{"release 0", "last 4"}));

    rows.MoveTo(0, 2);
    EXPECT_EQ(rows.Take(), (Lines{"release 3", "release 4", "first 0"}));
    EXPECT_EQ(rows.Indices(), (std::vector<int>{0, 1, 2}));

    rows.MoveTo(1, 1);
    EXPECT_EQ(rows.Take(), (Lines{"release 0", "release 2"}));
}

TEST(ScrollRows, AFarJumpRebuildsEveryRowInOrderAtTheEnd) {
    Rows rows;
    rows.MoveTo(0, 2);
    rows.Take();
    rows.MoveTo(500, 502);
    EXPECT_EQ(rows.Take(),
              (Lines{"release 0", "release 1", "release 2", "last 500", "last 501", "last 502"}));
    EXPECT_EQ(rows.Indices(), (std::vector<int>{500, 501, 502}));
}

TEST(ScrollRows, AnEmptyRangeKeepsNoRows) {
    Rows rows;
    rows.MoveTo(0, 1);
    rows.Take();
    // Both ends of a range are inclusive, so an end below the start stands for no rows.
    rows.MoveTo(0, -1);
    EXPECT_EQ(rows.Take(), (Lines{"release 0", "release 1"}));
    EXPECT_TRUE(rows.active.empty());
}
