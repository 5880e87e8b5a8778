/*
 * Compares the rectangles that layout groups give their children with values worked out by hand.
 * Panel owns a 400 x 300 object; a test adds a group with its settings, creates children from
 * short specs, forces a rebuild and compares the placements. Expected rectangles are measured from
 * the panel's top-left corner with y pointing down, so FromTopLeft() first converts the child's
 * transform. Children that the layout has to skip are recognised by their untouched anchors.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

// A value of -1 leaves the size unstated, so a case names just the sizes it depends on.
struct Sizes {
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1, flexibleHeight = -1;
};

// The size is what the child has before layout, and it survives where the group does not control
// that axis. Without element sizes or ignoreLayout the child gets no LayoutElement at all.
struct Child {
    Vector2 size{100, 100};
    std::optional<Sizes> element = std::nullopt;
    bool active = true;
    bool ignoreLayout = false;
};

// x, y from the parent's top-left corner (y down), width, height.
using Placement = std::optional<Rect>;

// The local position is that of the pivot, so the edges are found by adding the child's own
// rectangle to it, and y is flipped by measuring down from the parent's top. With centred pivots
// in a 400 x 300 parent, a 100 x 50 child at (-140, 120) gives x = -140 - 50 + 200 = 10 and y =
// 150 - (120 + 25) = 5.
Rect FromTopLeft(const RectTransform& child) {
    const Rect parent = child.Parent()->rect();
    const Rect own = child.rect();
    const Vector2 pivot = child.localPosition();
    return {pivot.x + own.xMin() - parent.xMin(), parent.yMax() - (pivot.y + own.yMax()), own.width,
            own.height};
}

struct Panel {
    Runtime runtime{{1000, 1000}};
    SceneObject& object = runtime.GetScene().CreateObject("Panel");

    Panel() { object.Transform().sizeDelta = {400, 300}; }

    std::vector<RectTransform*> AddChildren(const std::vector<Child>& children) {
        std::vector<RectTransform*> made;
        for (const auto& spec : children) {
            auto& child = object.CreateChild("Child" + std::to_string(made.size()));
            child.Transform().sizeDelta = spec.size;
            if (spec.element || spec.ignoreLayout) {
                auto& e = child.AddComponent<LayoutElement>();
                // A child that is merely ignored gets the defaults, so its element states no
                // sizes.
                const Sizes s = spec.element.value_or(Sizes{});
                e.SetMinWidth(s.minWidth), e.SetPreferredWidth(s.preferredWidth),
                    e.SetFlexibleWidth(s.flexibleWidth);
                e.SetMinHeight(s.minHeight), e.SetPreferredHeight(s.preferredHeight),
                    e.SetFlexibleHeight(s.flexibleHeight);
                e.SetIgnoreLayout(spec.ignoreLayout);
            }
            child.SetActive(spec.active);
            made.push_back(&child.Transform());
        }
        return made;
    }

    void ExpectPlacements(const std::vector<RectTransform*>& children, const std::vector<Placement>& expected,
                          const std::string& name) {
        // A fatal assertion leaves just this function, which keeps the loop from indexing past the
        // shorter list; the calling test goes on with its next case.
        ASSERT_EQ(children.size(), expected.size()) << name;
        for (size_t i = 0; i < children.size(); ++i) {
            const RectTransform& child = *children[i];
            // Groups move the anchors of the children they place to the top-left corner, so
            // anchors still at the centre show that this child was passed over.
            if (!expected[i]) {
                EXPECT_EQ(child.anchorMin, (Vector2{0.5f, 0.5f}))
                    << name << ": child " << i << " was laid out";
                continue;
            }
            const Rect got = FromTopLeft(child);
            const Rect want = *expected[i];
            EXPECT_NEAR(got.x, want.x, 0.01) << name << ": x of child " << i;
            EXPECT_NEAR(got.y, want.y, 0.01) << name << ": y of child " << i;
            EXPECT_NEAR(got.width, want.width, 0.01) << name << ": width of child " << i;
            EXPECT_NEAR(got.height, want.height, 0.01) << name << ": height of child " << i;
            EXPECT_EQ(child.anchorMin, (Vector2{0, 1}))
                << name << ": laid-out children are anchored top-left";
        }
    }
};

} // namespace

TEST(HorizontalOrVerticalLayoutGroup, PlacesChildrenForEachSetting) {
    struct Case {
        std::string name;
        bool vertical;
        // The offsets run left, right, top, bottom. In the first case {10, 20, 5, 15} puts the
        // column at x = 10 and y = 5, and with spacing 8 the next children start at 5 + 50 + 8 =
        // 63 and 63 + 40 + 8 = 111.
        RectOffset padding;
        float spacing;
        // Alignment places the block of children as a whole along the group's axis, and each child
        // by itself across it. Centred, three children and two gaps take 140 of 300, so the first
        // starts at y = 80. At the lower right, 165 pixels end at the inner edge 390, which gives
        // x = 225, and both children have their bottom at 290.
        TextAnchor alignment;
        // Expanding shares out spare room. With control the child itself grows: 400 - 160 = 240 is
        // split evenly, so 100 and 50 become 220 and 170. Without control just the cell grows: two
        // 100 wide children get cells of 200 and sit centred at x = 50 and 250.
        bool forceExpandWidth, forceExpandHeight, controlWidth, controlHeight;
        std::vector<Child> children;
        std::vector<Placement> expected;
    };
    // With flexible weights, 300 - 30 of padding - 150 preferred leaves 120. Forced expansion
    // counts the first child as weight 1 against 2, so they get 40 and 80 more and end at 90 and
    // 180. When room is short, children go from minimum towards preferred by the same share: 300
    // lies two thirds of the way from 100 to 400, so each gets 50 + 150 * 2/3 = 150.
    const std::vector<Case> cases = {
        {"vertical with padding and spacing",
         true,
         {10, 20, 5, 15},
         8,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{{100, 50}}, {{150, 40}}, {{80, 30}}},
         {Rect{10, 5, 100, 50}, Rect{10, 63, 150, 40}, Rect{10, 111, 80, 30}}},
        {"vertical centred",
         true,
         {},
         10,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{{100, 50}}, {{150, 40}}, {{80, 30}}},
         {Rect{150, 80, 100, 50}, Rect{125, 140, 150, 40}, Rect{160, 190, 80, 30}}},
        {"horizontal lower right",
         false,
         {10, 10, 10, 10},
         5,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{{100, 50}}, {{60, 80}}},
         {Rect{225, 240, 100, 50}, Rect{330, 210, 60, 80}}},
        {"horizontal expand shares the spare width",
         false,
         {},
         10,
         TextAnchor::UpperLeft,
         true,
         false,
         true,
         true,
         {{{}, Sizes{.preferredWidth = 100, .preferredHeight = 40}},
          {{}, Sizes{.preferredWidth = 50, .preferredHeight = 60}}},
         {Rect{0, 0, 220, 40}, Rect{230, 0, 170, 60}}},
        {"vertical expand by flexible weight",
         true,
         {0, 0, 20, 10},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {{{}, Sizes{.preferredHeight = 50}}, {{}, Sizes{.preferredHeight = 100, .flexibleHeight = 2}}},
         {Rect{0, 20, 400, 90}, Rect{0, 110, 400, 180}}},
        {"too little room shrinks towards the minimum",
         true,
         {},
         0,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         true,
         {{{100, 10}, Sizes{.minHeight = 50, .preferredHeight = 200}},
          {{100, 10}, Sizes{.minHeight = 50, .preferredHeight = 200}}},
         {Rect{0, 0, 100, 150}, Rect{0, 150, 100, 150}}},
        {"expand without control aligns children in their cells",
         false,
         {},
         0,
         TextAnchor::UpperCenter,
         true,
         true,
         false,
         false,
         {{{100, 50}}, {{100, 50}}},
         {Rect{50, 0, 100, 50}, Rect{250, 0, 100, 50}}},
        {"inactive and ignoring children are skipped",
         true,
         {},
         10,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{{100, 50}},
          {.size = {100, 50}, .active = false},
          {.size = {30, 30}, .ignoreLayout = true},
          {{100, 40}}},
         {Rect{0, 0, 100, 50}, std::nullopt, std::nullopt, Rect{0, 60, 100, 40}}},
    };
    for (const auto& c : cases) {
        Panel panel;
        // The base class carries all the settings, so one block configures either direction.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical)
            group = &panel.object.AddComponent<VerticalLayoutGroup>();
        else
            group = &panel.object.AddComponent<HorizontalLayoutGroup>();
        group->padding = c.padding;
        group->spacing = c.spacing;
        group->childAlignment = c.alignment;
        group->childForceExpandWidth = c.forceExpandWidth;
        group->childForceExpandHeight = c.forceExpandHeight;
        group->childControlWidth = c.controlWidth;
        group->childControlHeight = c.controlHeight;
        const auto children = panel.AddChildren(c.children);
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel.object.Transform());
        panel.ExpectPlacements(children, c.expected, c.name);
    }
}

TEST(GridLayoutGroup, PlacesChildrenForEachConstraintAndCorner) {
    using G = GridLayoutGroup;
    struct Case {
        std::string name;
        G::Constraint constraint;
        int constraintCount;
        G::Corner corner;
        G::Axis axis;
        TextAnchor alignment;
        std::vector<bool> active;
        // Column and row of each child, or -1 for a skipped one.
        std::vector<std::pair<int, int>> cells;
    };
    // In the flexible case the width inside the padding is 390: three columns take 320 and a
    // fourth would need 430. Five children in two fixed rows need three columns. From the lower
    // right going down the columns, all four children fit in one column, so the first takes its
    // bottom cell, row 3; the upper-left alignment still keeps the used cells at the top left.
    const std::vector<Case> cases = {
        {"flexible fills rows as wide as fit, skipping the inactive",
         G::Constraint::Flexible,
         0,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {true, true, false, true, true, true, true, true},
         {{0, 0}, {1, 0}, {-1, -1}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},
        {"fixed column count",
         G::Constraint::FixedColumnCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {true, true, true, true, true},
         {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {"fixed row count",
         G::Constraint::FixedRowCount,
         2,
         G::Corner::UpperLeft,
         G::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {true, true, true, true, true},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"from the lower right, column first",
         G::Constraint::Flexible,
         0,
         G::Corner::LowerRight,
         G::Axis::Vertical,
         TextAnchor::UpperLeft,
         {true, true, true, true},
         {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
    };
    // Cell 100 x 50, spacing 10 x 5, padding 5: cell (c, r) starts at 5 + 110 c, 5 + 55 r.
    for (const auto& c : cases) {
        Panel panel;
        auto& grid = panel.object.AddComponent<GridLayoutGroup>();
        grid.padding = {5, 5, 5, 5};
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        grid.constraint = c.constraint;
        grid.constraintCount = c.constraintCount;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.childAlignment = c.alignment;
        std::vector<Child> children;
        // The children start at 10 x 10, so the expected 100 x 50 shows that the grid imposes its
        // cell size.
        for (bool a : c.active)
            children.push_back({.size = {10, 10}, .active = a});
        const auto made = panel.AddChildren(children);
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel.object.Transform());
        std::vector<Placement> expected;
        // A negative column becomes an empty placement, which makes ExpectPlacements() check that
        // the child was left alone.
        for (const auto& [column, row] : c.cells)
            expected.push_back(column < 0 ? Placement{}
                                          : Rect{5.f + 110.f * column, 5.f + 55.f * row, 100, 50});
        panel.ExpectPlacements(made, expected, c.name);
    }
}

TEST(GridLayoutGroup, AlignmentCentresTheUsedCells) {
    Panel panel;
    auto& grid = panel.object.AddComponent<GridLayoutGroup>();
    grid.padding = {5, 5, 5, 5};
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    // The spare 180 x 130 is halved and added to the padding, so the first cell starts at 5 + 90 =
    // 95 and 5 + 65 = 70. The block is centred as a whole: the lone fifth child stays in the left
    // column.
    grid.childAlignment = TextAnchor::MiddleCenter;
    const auto made = panel.AddChildren(std::vector<Child>(5, Child{}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel.object.Transform());
    // 2 x 3 cells take 210 x 160 of the 390 x 290 inside the padding.
    panel.ExpectPlacements(made,
                           {Rect{95, 70, 100, 50}, Rect{205, 70, 100, 50}, Rect{95, 125, 100, 50},
                            Rect{205, 125, 100, 50}, Rect{95, 180, 100, 50}},
                           "centred grid");
    // The preferred size adds the padding to the used cells, 210 + 10 and 160 + 10, and does not
    // depend on the 400 x 300 of the panel.
    EXPECT_FLOAT_EQ(grid.preferredWidth(), 220);
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 170);
}
