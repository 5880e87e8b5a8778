/*
 * Checks the arithmetic beneath the lists, without a scene: row offsets, the lookups between index
 * and position, and the grid and normalized-position helpers. ScrollOffsets turns a count, a row
 * size and a spacing into running ends, and its lookups work on those. ScrollMath supplies the
 * scroll size that limits a centred position. Empty, negative and oversized inputs have to give a
 * usable result such as 0 or the last index.
 */
#include <gtest/gtest.h>

#include "Core/PooledScroll/ScrollMath.h"
#include "Core/PooledScroll/ScrollOffsets.h"

TEST(ScrollOffsets, RowsEndAtTheSumOfRowsAndSpacingsBeforeThem) {
    const ScrollOffsets offsets(10, 100, 10);
    // The first number is the row with the spacing before it, the second is where the row ends.
    // Row 0 has no spacing before it; row 1 takes 10 + 100 and ends at 210.
    EXPECT_EQ(offsets[0], (OffsetInfo{100, 100}));
    EXPECT_EQ(offsets[1], (OffsetInfo{110, 210}));
    EXPECT_EQ(offsets[2], (OffsetInfo{110, 320}));
    // Ten rows but only nine spacings: 1000 + 90.
    EXPECT_FLOAT_EQ(offsets.Length(), 1090);
    EXPECT_FLOAT_EQ(offsets.LengthBefore(2), 210) << "the first placeholder at start index 2";
    EXPECT_FLOAT_EQ(offsets.LengthAfter(2), 1090 - 320);
    EXPECT_FLOAT_EQ(offsets.LengthBefore(0), 0);
    EXPECT_FLOAT_EQ(offsets.LengthAfter(9), 0);
}

// The result is the first row whose end is not before the position, so a row's end still belongs
// to it and the gap after it to the next row: 210 gives 1, 215 gives 2. Padding is taken off
// first: 215 - 20 = 195 gives 1. Positions outside the list give its first or last row.
TEST(ScrollOffsets, IndexAtPosition) {
    const ScrollOffsets ten(10, 100, 10);
    struct Case {
        float position;
        float padding;
        int index;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{100, 0, 0}, Case{100.5f, 0, 1}, Case{215, 0, 2}, Case{210, 0, 1},
          Case{1090, 0, 9}, Case{5000, 0, 9}, Case{-50, 0, 0}, Case{215, 20, 1}, Case{235, 20, 2}})
        EXPECT_EQ(ten.IndexAtPosition(c.position, c.padding), c.index)
            << "position " << c.position << " padding " << c.padding;
    EXPECT_EQ(ScrollOffsets().IndexAtPosition(300, 0), 0) << "no items";
    EXPECT_EQ(ScrollOffsets(1, 100, 10).IndexAtPosition(300, 0), 0);
}

TEST(ScrollOffsets, LongListsKeepTheirPrecisionAtTheEnd) {
    const ScrollOffsets offsets(100000, 100.5f, 10.25f);
    const int last = 99999;
    const double exact = 100000 * 100.5 + 99999 * 10.25;
    // The exact length is 11074989.75, and at that size neighbouring floats are 1 apart, hence the
    // tolerance.
    EXPECT_NEAR(offsets.Length(), exact, 1.0);
    EXPECT_EQ(offsets.IndexAtPosition(offsets.Offset(last - 1) + 1, 0), last);
    EXPECT_EQ(offsets.IndexAtPosition(offsets.Offset(50000), 0), 50000);
}

TEST(ScrollOffsets, PositionByIndexCentresTheItemWithinTheScrollExtent) {
    // 10 rows of 100 with spacing 10 in a viewport of 300: content 1090, scroll size 790.
    const ScrollOffsets offsets(10, 100, 10);
    const float scrollSize = ScrollMath::ScrollSize(offsets.Length(), 300);
    struct Case {
        int index;
        float position;
    };
    for (const Case& c : {
             Case{0, 0},    // the start of the content
             Case{1, 10},   // item 1 spans 110..210, its centre 160 sits at 150 of the viewport
             Case{5, 450},  // 550..650
             Case{9, 790},  // clamped to the end of the content
             Case{42, 790}, // past the last item: the last item
             Case{-3, 0},
         })
        EXPECT_FLOAT_EQ(offsets.PositionByIndex(c.index, 300, 0, 10, scrollSize), c.position)
            << "index " << c.index;
    EXPECT_FLOAT_EQ(ScrollOffsets().PositionByIndex(3, 300, 0, 10, 0), 0);
}

// Rounds up, so 260 / 50 counts 6 while 250 / 50 stays at 5. A length or unit of zero, or a
// negative length, gives 0.
TEST(ScrollMath, MaxVisibleObjectsCountsAPartialRowButNotAnExactFit) {
    struct Case {
        float length;
        float unit;
        int visible;
    };
    for (const Case& c : {Case{250, 50, 5}, Case{260, 50, 6}, Case{0, 50, 0}, Case{-10, 50, 0},
                          Case{49, 50, 1}, Case{250, 0, 0}})
        EXPECT_EQ(ScrollMath::MaxVisibleObjects(c.length, c.unit), c.visible) << c.length << " / " << c.unit;
}

TEST(ScrollMath, NothingToScrollReadsAsTheStart) {
    EXPECT_FLOAT_EQ(ScrollMath::ScrollSize(200, 300), 0);
    // A vertical normalized position counts from the bottom, so its start is 1 while the
    // horizontal start is 0. In the same way 200 of 800 reads as 0.75 vertically and 0.25
    // horizontally.
    EXPECT_FLOAT_EQ(ScrollMath::NormalizedFromPosition(50, 0, true), 1);
    EXPECT_FLOAT_EQ(ScrollMath::NormalizedFromPosition(50, 0, false), 0);
    EXPECT_FLOAT_EQ(ScrollMath::NormalizedFromPosition(200, 800, true), 0.75f);
    EXPECT_FLOAT_EQ(ScrollMath::NormalizedFromPosition(200, 800, false), 0.25f);
    EXPECT_FLOAT_EQ(ScrollMath::PositionFromNormalized({0, 0.75f}, 800, true), 200);
    EXPECT_FLOAT_EQ(ScrollMath::PositionFromNormalized({0.25f, 0}, 800, false), 200);
    EXPECT_FLOAT_EQ(ScrollMath::PositionFromNormalized({0, 0.5f}, 0, true), 0);
}

TEST(ScrollMath, GridRows) {
    // Five items need 5 * 180 + 4 * 20 = 980, which fits in 1000; a sixth would need 1180.
    EXPECT_EQ(ScrollMath::ObjectsInCell(1000, 180, 20), 5);
    EXPECT_EQ(ScrollMath::CellSize({180, 240}, 20, 5, true), (Platform::Vector2{980, 240}));
    EXPECT_EQ(ScrollMath::CellSize({180, 240}, 20, 3, false), (Platform::Vector2{180, 760}));
    EXPECT_EQ(ScrollMath::ObjectsInCell(150, 180, 20), 0) << "a viewport too small for one item";
    // Size and spacing add up to zero here, so a plain division would have no valid divisor.
    EXPECT_EQ(ScrollMath::ObjectsInCell(1000, -20, 20), 0);
    EXPECT_EQ(ScrollMath::RowsCount(23, 5), 5);
    EXPECT_EQ(ScrollMath::RowsCount(25, 5), 5);
    EXPECT_EQ(ScrollMath::RowsCount(23, 0), 0) << "no items per row, no rows";
    EXPECT_EQ(ScrollMath::RowsCount(0, 5), 0);
    EXPECT_EQ(ScrollMath::ItemsInRow(4, 5, 23), 3) << "the last row holds what is left";
    EXPECT_EQ(ScrollMath::ItemsInRow(2, 5, 23), 5);
    // Row 5 would begin at item 25, past the 23 items, and counts as empty, not negative.
    EXPECT_EQ(ScrollMath::ItemsInRow(5, 5, 23), 0);
}
