/*
 * Checks a scroll that lays its items out in rows, fed by a provider in a scene stepped by hand.
 * The grid works out how many items fit across, keeps a ScrollCell for each row in sight and fills
 * it with pooled views. A test calls Build, then Initialize on the provider, then moves the
 * position and compares Rows() or the recorded events. Layout and the end of a scroll are checked
 * after Frame(), which drives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/PooledScroll/GridScrollBehaviour.h"
#include "Core/UI/TemplateKit.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/PooledListFakes.h"

using namespace Platform;
using TestSupport::NumberProvider;
using TestSupport::NumberService;
using TestSupport::NumberView;

namespace {

// A vertical grid 1000 wide: items 180 x 100 with 20 between them in a row, rows 10 apart.
struct GridTest : ::testing::Test {
    std::vector<Platform::Subscription> subscriptions;
    Runtime runtime;
    SceneObject& view = runtime.GetScene().CreateObject("Grid");
    TemplateKit::VerticalList rows = TemplateKit::MakeVerticalList(view, 10);
    // This and `scrollRect` refer into `rows`, which therefore has to be declared before them.
    SceneObject& content = rows.content.Object();
    ScrollRect* scrollRect = &rows.scrollRect;
    GridScrollBehaviour* grid = nullptr;
    NumberProvider* provider = nullptr;
    NumberService service{100};
    std::vector<std::string> events;

    // Call it once, before Initialize. `service.count` may change later, but shows only after the
    // provider is initialised or reinitialised.
    void Build(float width = 1000, float height = 350) {
        view.Transform().sizeDelta = {width, height};
        scrollRect->movementType = ScrollRect::MovementType::Clamped;
        grid = &view.AddComponent<GridScrollBehaviour>();
        grid->SetContentGroup(&rows.group);
        grid->SetScrollRect(scrollRect);
        grid->SetObjectSize({180, 100});
        grid->SetCell({.spacing = 20, .childAlignment = TextAnchor::UpperLeft, .build = {}});
        provider = &view.AddComponent<NumberProvider>();
        provider->viewSize = {180, 100};
        provider->collectionScroll = grid;
        provider->service = &service;
        // `name` is captured by value because the parameter is gone by the time an event arrives.
        auto record = [this](std::string name) {
            return [this, name](const ScrollingEventArgs& e) {
                events.push_back(name + " " + std::to_string(e.StartIndex()) + "," +
                                 std::to_string(e.EndIndex()));
            };
        };
        subscriptions.push_back(grid->ScrollRangeChanged().Subscribe(record("range")));
        subscriptions.push_back(grid->ScrollEnded().Subscribe(record("ended")));
        subscriptions.push_back(
            grid->ContentCalculated().Subscribe([this] { events.push_back("calculated"); }));
    }
    void Frame() {
        runtime.Manual()->Advance(1.0 / 60);
        runtime.Frame(1.0 / 60);
    }
    // Each active cell's numbers, in sibling order.
    std::vector<std::vector<int>> Rows() const {
        // Hides the member `rows` within this function.
        std::vector<std::vector<int>> rows;
        for (const auto& child : content.Children()) {
            auto* cell = child->GetComponent<ScrollCell>();
            if (!cell || !child->activeSelf()) continue;
            rows.emplace_back();
            for (auto* v : cell->Children())
                rows.back().push_back(dynamic_cast<NumberView*>(v)->shown);
        }
        return rows;
    }
    using Cells = std::vector<std::vector<int>>;
};

} // namespace

TEST_F(GridTest, SplitsTheItemsIntoRowsOfWhatFitsAcross) {
    service.count = 23;
    Build();
    provider->Initialize();
    // Five items take 5 * 180 + 4 * 20 = 980 of the 1000; a sixth would need 1180.
    EXPECT_EQ(grid->ObjectsInCell(), 5);
    EXPECT_EQ(grid->CellSize(), (Vector2{980, 100}));
    // Rows start every 110, so a height of 350 reaches into the fourth. The provider's count has
    // one row more than that: 5 * 5 = 25.
    EXPECT_EQ(provider->VisibleElementsCount(), 25) << "the viewport ends in row 3";
    EXPECT_EQ(Rows(), (Cells{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}}));
    // Counts whole rows: 23 items take five rows of five places.
    EXPECT_EQ(grid->ObjectsCount(), 25);
    // The content is 540 long, so the scroll size is 540 - 350 = 190, which brings rows 1 to 4
    // into view.
    grid->UpdateAxisPosition(grid->GetScrollSize());
    EXPECT_EQ(Rows().back(), (std::vector<int>{20, 21, 22})) << "the last row holds what is left";
    Frame();
    EXPECT_FLOAT_EQ(content.Transform().Size().y, 5 * 100 + 4 * 10);
    EXPECT_FLOAT_EQ(content.Find("ScrollCell")->Transform().Size().x, 980);
}

TEST_F(GridTest, ScrollingOneRowReportsTheItemsOfTheRowJustAddedAndEndsOnce) {
    // A height of 500 shows rows 0 to 4, and rows 1 to 5 once scrolled by 110.
    Build(1000, 500);
    provider->Initialize();
    Frame();
    // Drops what the first build reported, so the comparison below sees the scroll alone.
    events.clear();
    grid->UpdateAxisPosition(110);
    EXPECT_EQ(Rows().front().front(), 5);
    EXPECT_EQ(Rows().back(), (std::vector<int>{25, 26, 27, 28, 29}));
    Frame();
    Frame();
    // The new row holds items 25 to 29: the end of a reported range is one past its last item.
    EXPECT_EQ(events, (std::vector<std::string>{"range 25,30", "ended 25,30"}));
    Frame();
    EXPECT_EQ(events.size(), 2u) << "no end while the grid is still";
    EXPECT_EQ(provider->created.size(), 25u) << "the views of the row that left show the new row";
    grid->ScrollTo(90, true, {}).Forget();
    EXPECT_FLOAT_EQ(grid->AxisPosition(), 110) << "a grid does not scroll to an index";
}

TEST_F(GridTest, AFarJumpAndAReloadRebindFromThePool) {
    service.count = 1000;
    Build();
    provider->Initialize();
    const auto made = provider->created.size();
    // Row 150 starts here with item 150 * 5 = 750. The view reaches into row 153, whose items 765
    // to 769 give the range below.
    grid->UpdateAxisPosition(110 * 150);
    EXPECT_EQ(Rows().front().front(), 750);
    EXPECT_EQ(provider->created.size(), made) << "views of the rows that left are bound again";
    EXPECT_EQ(grid->ObjectsRange(), (std::pair{765, 770}));

    service.count = 7;
    provider->Reinitialize();
    EXPECT_EQ(Rows(), (Cells{{0, 1, 2, 3, 4}, {5, 6}}));
    EXPECT_EQ(grid->ObjectsCount(), 10) << "the rows of the reload replace the old ones";
    EXPECT_EQ(events.back(), "calculated");
    EXPECT_FLOAT_EQ(grid->AxisPosition(), 0);

    // Passes through empty twice: a cell pool made anew on each reload would leave a second
    // container behind.
    for (int count : {0, 12, 0, 30}) {
        service.count = count;
        provider->Reinitialize();
    }
    int containers = 0;
    for (const auto& child : view.Children())
        containers += child->name() == "ScrollCell:PoolContainer" ? 1 : 0;
    EXPECT_EQ(containers, 1) << "an empty reload keeps the cell pool";
    // Thirty items make six rows, of which a height of 350 shows four.
    EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(GridTest, AViewportTooNarrowForOneItemHasNoRows) {
    // An item is 180 wide, so none fits across. With no items per row there must be no rows, and
    // moving the position must change nothing.
    Build(150, 350);
    provider->Initialize();
    EXPECT_EQ(grid->ObjectsInCell(), 0);
    EXPECT_EQ(grid->ObjectsCount(), 0);
    EXPECT_EQ(provider->VisibleElementsCount(), 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FLOAT_EQ(grid->GetScrollSize(), 0);
    grid->UpdateAxisPosition(50);
    Frame();
    EXPECT_TRUE(Rows().empty());
    // 1 is the top of a vertical scroll.
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1);
}

TEST_F(GridTest, AWidthChangeGivesTheCellsTheNewSizeAndTheirNewItems) {
    Build();
    provider->Initialize();
    Frame();
    auto cellWidths = [this] {
        std::vector<float> widths;
        for (const auto& child : content.Children())
            if (child->GetComponent<ScrollCell>() && child->activeSelf())
                widths.push_back(child->Transform().Size().x);
        return widths;
    };
    // Three items take 3 * 180 + 2 * 20 = 580; a fourth would need 780.
    view.Transform().sizeDelta = {600, 350};
    grid->RecalculateContent();
    Frame();
    EXPECT_EQ(grid->ObjectsInCell(), 3);
    EXPECT_EQ(Rows(), (Cells{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 11}}));
    EXPECT_EQ(cellWidths(), (std::vector<float>(4, 580)));

    // This time the change arrives through Reinitialize, and cells last laid out 580 wide have to
    // grow to 980.
    view.Transform().sizeDelta = {1000, 350};
    provider->Reinitialize();
    Frame();
    EXPECT_EQ(Rows(), (Cells{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 12, 13, 14}, {15, 16, 17, 18, 19}}));
    EXPECT_EQ(cellWidths(), (std::vector<float>(4, 980))) << "cells from the pool take the new size";
}
