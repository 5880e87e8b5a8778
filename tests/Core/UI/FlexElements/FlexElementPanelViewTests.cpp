#include <gtest/gtest.h>

#include "Core/UI/FlexElements/PanelFixture.h"
#include "Platform/UI/GridLayoutGroup.h"

using namespace Platform;
using TestSupport::PanelFixture;

namespace {

int ShownToggles(const FlexElementPanelView& panel) {
    int shown = 0;
    for (const auto& toggle : panel.Toggles())
        shown += toggle && toggle->Object().activeSelf();
    return shown;
}

} // namespace

// Pages are the list's length over rows x columns, rounded up, each with its dot; the newest element
// comes first on the first page.
TEST(FlexElementPanelView, ThePageCountFollowsTheListAndTheGrid) {
    struct Case {
        int names, rows, columns, pages;
    };
    const Case cases[] = {{0, 2, 5, 0},    {10, 2, 5, 1},  {11, 2, 5, 2},
                          {120, 2, 5, 12}, {120, 3, 5, 8}, {9, 2, 4, 2}};
    for (const auto& c : cases) {
        PanelFixture scene(PanelFixture::Names(c.names));
        scene.panel->SetupGrid(c.rows, c.columns);
        EXPECT_EQ(scene.panel->PageCount(), c.pages) << c.names << " names";
        EXPECT_EQ(ShownToggles(*scene.panel), c.pages) << c.names << " names";
        if (c.pages == 0) continue;
        const int perPage = c.rows * c.columns;
        EXPECT_EQ(scene.TilesOn(0), std::min(c.names, perPage)) << c.names << " names";
        EXPECT_EQ(scene.ShownOn(0).front(), "e0");
    }
}

// On the first page the first two pages hold tiles, on the last the last two, on a middle page the
// page and both neighbours; every other page is empty.
TEST(FlexElementPanelView, OnlyTheCurrentPageAndItsNeighboursHoldTiles) {
    struct Case {
        int page;
        std::vector<int> tiles; // per page
    };
    const Case cases[] = {{0, {10, 10, 0, 0, 0}}, {2, {0, 10, 10, 10, 0}}, {4, {0, 0, 0, 10, 5}}};
    PanelFixture scene(PanelFixture::Names(45));
    for (const auto& c : cases) {
        scene.GoTo(c.page);
        std::vector<int> tiles;
        for (int i = 0; i < 5; ++i)
            tiles.push_back(scene.TilesOn(i));
        EXPECT_EQ(tiles, c.tiles) << "on page " << c.page;
        EXPECT_TRUE(scene.panel->Toggles().at(c.page)->IsOn());
    }
    EXPECT_EQ(scene.ShownOn(4), (std::vector<std::string>{"e40", "e41", "e42", "e43", "e44"}));
}

// An element already on the third page moves to the front; the panel stays on the third page, whose
// elements before the moved one shift by one.
TEST(FlexElementPanelView, AddingAnElementMovesItToTheFrontAndThePanelStaysOnItsPage) {
    PanelFixture scene(PanelFixture::Names(30));
    scene.GoTo(2);
    scene.panel->AddElement(scene.Owned("e25"));
    EXPECT_EQ(scene.panel->CurrentPage(), 2);
    EXPECT_EQ(scene.ShownOn(2), (std::vector<std::string>{"e19", "e20", "e21", "e22", "e23", "e24", "e26",
                                                          "e27", "e28", "e29"}));
    scene.GoTo(0);
    EXPECT_EQ(scene.ShownOn(0).front(), "e25");
}

// The list holds 120 names: the 121st element drops the oldest, and the panel keeps its twelve pages
// with the newest first and the oldest gone from the last.
TEST(FlexElementPanelView, The121stElementDropsTheOldest) {
    PanelFixture scene(PanelFixture::Names(120));
    scene.panel->AddElement(scene.Owned("new"));
    EXPECT_EQ(scene.lists->GetLastUsingElements().size(), 120u);
    EXPECT_EQ(scene.lists->GetLastUsingElementIndex("e119"), -1);
    EXPECT_EQ(scene.panel->PageCount(), 12);
    EXPECT_EQ(scene.ShownOn(0).front(), "new");
    scene.GoTo(11);
    EXPECT_EQ(scene.ShownOn(11).back(), "e118");
}

// A refresh keeps the tiles that already show an element of the page and re-binds only one.
TEST(FlexElementPanelView, ARefreshReusesTheTilesOfElementsStillOnThePage) {
    PanelFixture scene(PanelFixture::Names(10));
    const auto before = scene.TilesInOrder(0);
    scene.panel->AddElement(scene.Owned("new"));
    const auto after = scene.TilesInOrder(0);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(scene.ShownOn(0).front(), "new");
    // The tile of e9 (now on page 1) shows "new"; the nine others are the same objects.
    EXPECT_EQ(after.front(), before.back());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(after[i + 1], before[i]);
}

// Removing the first of three on the last page leaves the other two in order and returns exactly one
// tile to the pool; a page showing a single tile refuses removal even when others hold elements.
TEST(FlexElementPanelView, RemovalReturnsOneTileAndASingleTileIsNeverRemoved) {
    PanelFixture scene(PanelFixture::Names(13));
    scene.GoTo(1);
    const std::size_t queued = scene.pool.QueuedCount();
    ElementButton* first = scene.TilesInOrder(1).front();
    first->RemoveElementAction();
    EXPECT_EQ(scene.ShownOn(1), (std::vector<std::string>{"e11", "e12"}));
    EXPECT_EQ(scene.pool.QueuedCount(), queued + 1);
    EXPECT_EQ(scene.lastUsing->GetElementIndex("e10"), -1);
    EXPECT_EQ(scene.sound->Count(GeneralSoundTypes::ElementDeletedFromPanel), 1);

    scene.TilesInOrder(1).front()->RemoveElementAction();
    ASSERT_EQ(scene.ShownOn(1), (std::vector<std::string>{"e12"}));
    scene.TilesInOrder(1).front()->RemoveElementAction();
    EXPECT_EQ(scene.ShownOn(1), (std::vector<std::string>{"e12"}));
    EXPECT_EQ(scene.lastUsing->GetElementsCount({}), 11);
    EXPECT_EQ(scene.sound->Count(GeneralSoundTypes::ElementDeletedFromPanel), 2);
}

// Three rows instead of two: 15 per page, every page re-laid, fewer pages; resting on a page that
// is gone, the panel goes to the last page left and fills it.
TEST(FlexElementPanelView, ABiggerGridRecountsThePagesAndLeavesTheLastPageLeft) {
    PanelFixture scene(PanelFixture::Names(30));
    scene.GoTo(2);
    const float cellHeight = scene.panel->Pages().at(2)->gridLayoutGroup->cellSize.y;
    scene.panel->SetupGrid(3, 5);
    EXPECT_EQ(scene.panel->PageCount(), 2);
    EXPECT_EQ(scene.panel->CurrentPage(), 1);
    EXPECT_TRUE(scene.panel->Toggles().at(1)->IsOn());
    EXPECT_EQ(scene.TilesOn(1), 15);
    EXPECT_EQ(scene.ShownOn(1).front(), "e15");
    EXPECT_EQ(scene.TilesOn(2), 0);
    EXPECT_FALSE(scene.panel->Pages().at(2)->Object().activeSelf());
    EXPECT_LT(scene.panel->Pages().at(2)->gridLayoutGroup->cellSize.y, cellHeight);
}

// Counts the display tab never offers are read as the nearest it does, so nothing divides by zero.
TEST(FlexElementPanelView, GridCountsOutsideTheOfferedOnesAreReadAsTheNearest) {
    struct Case {
        int rows, columns, readRows, readColumns;
    };
    const Case cases[] = {{0, 0, 2, 4}, {-3, 9, 2, 5}, {7, 4, 3, 4}, {3, 5, 3, 5}};
    PanelFixture scene(PanelFixture::Names(20));
    for (const auto& c : cases) {
        scene.panel->SetupGrid(c.rows, c.columns);
        EXPECT_EQ(scene.panel->Rows(), c.readRows);
        EXPECT_EQ(scene.panel->Columns(), c.readColumns);
        EXPECT_EQ(scene.TilesOn(0), c.readRows * c.readColumns);
    }
}

// The randomize button pushes up to a page of owned elements, the last received first; with fewer
// owned than a page, all of them.
TEST(FlexElementPanelView, RandomizeBringsOwnedElementsToTheFront) {
    PanelFixture scene({"a"});
    scene.catalogue->owned = {"a", "b", "c"};
    scene.input.Tap(scene.randomize.Object());
    scene.Frame();
    EXPECT_EQ(scene.ShownOn(0), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 1);
}

// A dot takes the view to its page; a swipe moves to the neighbour and switches its dot on.
TEST(FlexElementPanelView, DotsAndSwipesChangeThePage) {
    PanelFixture scene(PanelFixture::Names(25));
    scene.input.Tap(scene.panel->Toggles().at(2)->Object());
    scene.Run(1);
    EXPECT_EQ(scene.panel->CurrentPage(), 2);
    EXPECT_EQ(scene.TilesOn(2), 5);

    const Rect pages = scene.panel->horizontalScrollSnap->Transform().WorldRect();
    const float y = pages.center().y;
    scene.input.Drag({pages.xMin() + 100, y}, {pages.xMax() - 100, y}, 0.3);
    scene.Run(1);
    EXPECT_EQ(scene.panel->CurrentPage(), 1);
    EXPECT_TRUE(scene.panel->Toggles().at(1)->IsOn());
    EXPECT_FALSE(scene.panel->Toggles().at(2)->IsOn());
}

// The current page's grid switches off a frame after it was marked for rebuilding (its tiles stay
// where they are) and back on at once.
TEST(FlexElementPanelView, TheLayoutSwitcherTurnsTheCurrentPagesGridOffAfterAFrameAndOnAtOnce) {
    PanelFixture scene(PanelFixture::Names(15));
    scene.GoTo(1);
    GridLayoutGroup& grid = *scene.panel->Pages().at(1)->gridLayoutGroup;
    auto off = scene.panel->LayoutSwitcher(false);
    EXPECT_TRUE(grid.enabled());
    scene.Frame();
    EXPECT_TRUE(off.IsCompleted());
    EXPECT_FALSE(grid.enabled());
    EXPECT_TRUE(scene.panel->Pages().at(0)->gridLayoutGroup->enabled());
    auto on = scene.panel->LayoutSwitcher(true);
    EXPECT_TRUE(on.IsCompleted());
    EXPECT_TRUE(grid.enabled());
}
