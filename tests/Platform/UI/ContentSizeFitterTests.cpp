/*
 * Checks that a fitter resizes its object to the minimum or preferred size reported by the layout
 * group on the same object. Sizes flow upwards: elements state theirs, groups add padding and
 * spacing, and the fitter writes the sum to the transform. Layout runs either as part of a runtime
 * frame or at once through LayoutRebuilder, and the tests read rectangles after one of the two.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

// Adds a child whose size comes from its LayoutElement. Callers pass -1 for a value the element
// leaves unstated, so it adds nothing to the sums.
LayoutElement& Element(SceneObject& parent, float minWidth, float preferredWidth, float minHeight,
                       float preferredHeight) {
    auto& e = parent.CreateChild("Item").AddComponent<LayoutElement>();
    e.SetMinWidth(minWidth);
    e.SetPreferredWidth(preferredWidth);
    e.SetMinHeight(minHeight);
    e.SetPreferredHeight(preferredHeight);
    return e;
}

} // namespace

TEST(ContentSizeFitter, GrowsContentToThePreferredSizeOfNestedGroups) {
    Runtime runtime{{1000, 1000}};
    auto& content = runtime.GetScene().CreateObject("Content");
    // A scroll list's content: full width, pinned at the top, growing downwards.
    content.Transform().anchorMin = {0, 1};
    content.Transform().anchorMax = {1, 1};
    content.Transform().pivot = {0.5f, 1};
    content.Transform().sizeDelta = {0, 10};
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.padding = {0, 0, 5, 5};
    column.spacing = 10;
    // Controlling the height makes the column work with the heights its children report, so the
    // nested row counts with the 50 its own group computes and not with its current rectangle.
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    Element(content, -1, -1, -1, 50);
    Element(content, -1, -1, -1, 60);
    auto& row = content.CreateChild("Row");
    auto& rowGroup = row.AddComponent<HorizontalLayoutGroup>();
    // The offsets run left, right, top, bottom. Across a horizontal group the tallest child
    // counts, so the row prefers 2 + max(30, 45) + 3 = 50.
    rowGroup.padding = {0, 0, 2, 3};
    rowGroup.childControlHeight = true;
    Element(row, -1, -1, -1, 30);
    Element(row, -1, -1, -1, 45);

    runtime.Frame(1 / 60.0);
    // 5 + 50 + 10 + 60 + 10 + (2 + 45 + 3) + 5
    EXPECT_FLOAT_EQ(content.Transform().rect().height, 190);
    // Both vertical anchors and the pivot are at 1, so growth from 10 to 190 moves the bottom edge
    // while the top stays at the 1000 of the scene.
    EXPECT_FLOAT_EQ(content.Transform().WorldRect().yMax(), 1000) << "the top stays where the pivot is";
    EXPECT_FLOAT_EQ(row.Transform().rect().height, 50);
}

TEST(ContentSizeFitter, FitsMinimumOrPreferredSizeOnEachAxis) {
    struct Case {
        const char* name;
        ContentSizeFitter::FitMode horizontal, vertical;
        Vector2 expected;
    };
    using Fit = ContentSizeFitter::FitMode;
    // Along the row the children add up, across it the largest counts. The preferred size is 205 x
    // 60 with the height taken from the 40 tall child, and the minimum is 75 x 45 with the height
    // taken from the 25 tall one. In the last case 77 is the starting height, which an
    // unconstrained axis must leave alone.
    const Case cases[] = {
        {"preferred both", Fit::PreferredSize, Fit::PreferredSize, {10 + 100 + 5 + 80 + 10, 10 + 40 + 10}},
        {"minimum both", Fit::MinSize, Fit::MinSize, {10 + 30 + 5 + 20 + 10, 10 + 25 + 10}},
        {"width only", Fit::PreferredSize, Fit::Unconstrained, {10 + 100 + 5 + 80 + 10, 77}},
    };
    for (const auto& c : cases) {
        Runtime runtime{{1000, 1000}};
        auto& box = runtime.GetScene().CreateObject("Box");
        box.Transform().sizeDelta = {77, 77};
        auto& group = box.AddComponent<HorizontalLayoutGroup>();
        group.padding = {10, 10, 10, 10};
        group.spacing = 5;
        group.childControlWidth = group.childControlHeight = true;
        Element(box, 30, 100, 25, 40);
        Element(box, 20, 80, 10, 30);
        auto& fitter = box.AddComponent<ContentSizeFitter>();
        fitter.horizontalFit = c.horizontal;
        fitter.verticalFit = c.vertical;
        // Lays out the box without running a frame, so the fitter's result can be read on the next
        // line.
        LayoutRebuilder::ForceRebuildLayoutImmediate(box.Transform());
        EXPECT_EQ(box.Transform().rect().size(), c.expected) << c.name;
    }
}

TEST(ContentSizeFitter, GridReportsTheSizeOfItsRows) {
    Runtime runtime{{1000, 1000}};
    auto& box = runtime.GetScene().CreateObject("Grid");
    auto& grid = box.AddComponent<GridLayoutGroup>();
    grid.padding = {5, 5, 5, 5};
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    for (int i = 0; i < 5; ++i)
        box.CreateChild("Cell");
    auto& fitter = box.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    runtime.Frame(1 / 60.0);
    // Five cells in two columns need three rows, the last one half empty: 5 + 2 * 100 + 10 + 5 =
    // 220 wide and 5 + 3 * 50 + 2 * 5 + 5 = 170 high.
    EXPECT_EQ(box.Transform().rect().size(), (Vector2{220, 170}));
}
