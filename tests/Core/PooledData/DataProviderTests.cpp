/*
 * Checks how a data provider keeps a window of loaded items around the rows a scroll binds. The
 * fake scroll keeps the pool it is handed and binds the first rows; each later Bind goes through
 * that pool to the provider, which asks the service for the items it lacks. The service records
 * the ranges asked for, so a test binds indices in a chosen order and compares them. Below, V is
 * the visible count, 5 here, and B the buffer, 4 for the list provider.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/PooledData/GridDataProvider.h"
#include "Core/PooledScroll/ScrollBehaviour.h"
#include "Platform/Scene/Runtime.h"
#include "support/PooledListFakes.h"

using namespace Platform;
using TestSupport::NumberProvider;
using TestSupport::NumberService;
using TestSupport::NumberView;

namespace {

// Shows the first `visible` items at start and binds whatever index a test asks for.
struct FakeScroll : ScrollBehaviour {
    int visible = 5;
    int start = 0;
    std::vector<int> calculated, initialized, reinitialized;
    std::shared_ptr<IScrollObjectPool> pool;
    std::vector<IPoolingGameObject*> rows;

    int ActiveObjects() const override { return static_cast<int>(rows.size()); }
    int CurrentStartIndex() const override { return start; }
    // Counts from `visible` alone, so with fewer items the end lies past the last one.
    int CurrentEndIndex() const override { return start + visible - 1; }
    int GetMaxVisibleObjects() override { return visible; }
    void CalculateMainContent(int count) override { calculated.push_back(count); }
    // Keeps the pool for Bind and Reinitialize, which both need this call first.
    void Initialize(int count, std::shared_ptr<IScrollObjectPool> objectPool, int) override {
        initialized.push_back(count);
        pool = std::move(objectPool);
        ShowFirst(count);
    }
    void Reinitialize(int count) override {
        reinitialized.push_back(count);
        // Rows go back before the first ones are bound, so the pool can hand the same views out
        // again.
        for (auto* row : rows)
            pool->Release(*row);
        rows.clear();
        ShowFirst(count);
    }
    void Dispose() override {}

    void ShowFirst(int count) {
        start = 0;
        for (int i = 0; i < std::min(visible, count); ++i)
            Bind(i);
    }
    // Leaves `start` alone: a test can bind a far index while the visible range stays where it
    // was.
    NumberView& Bind(int index) {
        auto* view = pool->Get();
        rows.push_back(view);
        pool->ReInitialize(index, *view);
        return dynamic_cast<NumberView&>(*view);
    }
};

struct DataProviderTest : ::testing::Test {
    // Declared first because the references below are initialised from it, in order of
    // declaration.
    Runtime runtime;
    SceneObject& screen = runtime.GetScene().CreateObject("Screen");
    FakeScroll& scroll = screen.AddComponent<FakeScroll>();
    NumberProvider& provider = screen.AddComponent<NumberProvider>();
    NumberService service{100};

    void SetUp() override {
        provider.collectionScroll = &scroll;
        provider.service = &service;
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (auto* row : scroll.rows)
            shown.push_back(dynamic_cast<NumberView*>(row)->shown);
        return shown;
    }
    using Ranges = std::vector<std::pair<int, int>>;
};

} // namespace

TEST_F(DataProviderTest, AnEmptyListLoadsNothingAndShowsNoRows) {
    service.count = 0;
    provider.Initialize();
    EXPECT_EQ(scroll.calculated, std::vector<int>{0});
    EXPECT_EQ(scroll.initialized, std::vector<int>{0});
    EXPECT_TRUE(scroll.rows.empty());
    provider.Reinitialize();
    EXPECT_EQ(scroll.reinitialized, std::vector<int>{0});
    EXPECT_TRUE(service.ranges.empty()) << "the service is never asked for items";
}

// V + B = 9, so the first window is 0 to 9, and the middle of the visible 0 to 4 is 2.
TEST_F(DataProviderTest, InitializeLoadsTheFirstWindowAndBindsTheFirstRowsFromIt) {
    provider.Initialize();
    EXPECT_EQ(provider.VisibleElementsCount(), 5);
    EXPECT_EQ(provider.ElementsCount(), 100);
    EXPECT_EQ(service.ranges, (Ranges{{0, 9}}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(provider.GetMiddleElement(), 2);
}

TEST_F(DataProviderTest, AShortListIsLoadedOnceWhateverIsBound) {
    service.count = 10; // V + B + 1
    provider.Initialize();
    // Starts with the last loaded item, which would load more if the list went on.
    for (int i = 9; i >= 0; --i)
        scroll.Bind(i);
    EXPECT_EQ(service.ranges, (Ranges{{0, 9}}));
}

TEST_F(DataProviderTest, TheWindowFollowsTheScrollForwardAndBack) {
    provider.Initialize();
    // Items 5 to 8 lie inside the window and load nothing. Binding 9 wants [9 - 5 - 4, 9 + 8] =
    // [0, 17], of which 10 to 17 are missing.
    for (int i = 5; i <= 9; ++i)
        scroll.Bind(i);
    EXPECT_EQ(service.ranges, (Ranges{{0, 9}, {10, 17}}))
        << "binding the last loaded item loads [i - V - B, i + 2B]";
    // Binding 17 wants [8, 25], so 18 to 25 are fetched and 0 to 7 dropped.
    for (int i = 10; i <= 17; ++i)
        scroll.Bind(i);
    EXPECT_EQ(service.ranges.back(), (std::pair{18, 25}));
    EXPECT_EQ(provider.ElementCache().MinIndex(), 8) << "everything before the window is dropped";
    EXPECT_EQ(provider.ElementCache().MaxIndex(), 25);

    // One below the window: [7 - 8, 7 + 5] is cut to [0, 12]. Items 8 to 12 are still held, which
    // leaves 0 to 7 to fetch.
    NumberView& back = scroll.Bind(7);
    EXPECT_EQ(back.shown, 7);
    EXPECT_EQ(service.ranges.back(), (std::pair{0, 7}))
        << "binding below the window loads [i - 2B, i + V] first";
    EXPECT_EQ(provider.ElementCache().MinIndex(), 0);
    EXPECT_EQ(provider.ElementCache().MaxIndex(), 12);
    // The widest window runs from i - V - B to i + 2B, which is V + 3B + 1 = 18 items.
    EXPECT_LE(provider.ElementCache().Size(), 5u + 3 * 4 + 1);
}

TEST_F(DataProviderTest, LaunchSearchReloadsFromTheFirstItemUnderTheNewFilter) {
    provider.LaunchSearch([](const int& n) { return n % 2 == 0; });
    EXPECT_EQ(scroll.initialized, std::vector<int>{50}) << "the first search initialises";
    // Indices count within the filtered list, so index 4 shows the number 8.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 2, 4, 6, 8}));
    // Moves the window away from the start, so the next search has to fetch 0 to 9 again.
    scroll.Bind(30);
    provider.LaunchSearch(nullptr);
    EXPECT_EQ(scroll.reinitialized, std::vector<int>{100});
    EXPECT_EQ(scroll.calculated, (std::vector<int>{50, 100}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(service.ranges.back(), (std::pair{0, 9}));
}

TEST_F(DataProviderTest, MiddleElementOutsideTheWindowIsNone) {
    provider.Initialize();
    // The visible range becomes 40 to 44 while 0 to 9 are loaded, so its middle, 42, has no data.
    scroll.start = 40;
    EXPECT_EQ(provider.GetMiddleElement(), std::nullopt);
}

TEST_F(DataProviderTest, AViewBoundToAnUnloadedItemIsShownEmptyAndIgnoresTaps) {
    service.answerLimit = 3;
    provider.Initialize();
    NumberView& view = dynamic_cast<NumberView&>(*scroll.rows[1]);
    view.Tap();
    EXPECT_EQ(view.tapped, std::vector<int>{1});

    // The view showed item 1 a moment ago. Unless it lets go of that item, the next tap would
    // report 1 again.
    scroll.pool->ReInitialize(4, view);
    EXPECT_EQ(view.shown, -1);
    EXPECT_EQ(view.Data(), nullptr);
    EXPECT_FALSE(view.Object().Find("Label")->activeSelf());
    view.Tap();
    EXPECT_EQ(view.tapped, std::vector<int>{1}) << "a tap never acts on the item shown before";

    scroll.pool->ReInitialize(0, view);
    EXPECT_EQ(view.shown, 0);
    EXPECT_TRUE(view.Object().Find("Label")->activeSelf());
}

TEST_F(DataProviderTest, ReleasedViewsAreUploadedAndDestroyingTheProviderDisposesItsPool) {
    provider.Initialize();
    auto* first = dynamic_cast<NumberView*>(scroll.rows[0]);
    scroll.pool->Release(*first);
    EXPECT_EQ(first->uploads, 1);
    ASSERT_NE(runtime.GetScene().Find("ScrollObjectsPool:ItemView<int>"), nullptr);
    screen.Destroy();
    runtime.Frame(0.016);
    runtime.Frame(0.016);
    EXPECT_EQ(runtime.GetScene().Find("ScrollObjectsPool:ItemView<int>"), nullptr);
}

namespace {

struct NumberGridProvider : GridDataProvider<int> {
    NumberService* service = nullptr;
    ItemView<int>* OnCreate() override {
        return &Object().GetScene().CreateObject("Number").AddComponent<NumberView>();
    }

protected:
    int GetElementsCount(const Predicate& predicate) override { return service->GetElementsCount(predicate); }
    std::vector<PooledData<int>> GetPooledData(int start, int end, const Predicate& predicate) override {
        std::vector<PooledData<int>> data;
        // The size is read before the item is added, so indices run start, start + 1 and so on,
        // whatever the items' own values are.
        for (int item : service->GetElements(start, end, predicate))
            data.emplace_back(item, start + static_cast<int>(data.size()));
        return data;
    }
};

} // namespace

TEST_F(DataProviderTest, TheGridVariantBuffersFifteenAndLeavesTheContentToItsScroll) {
    auto& grid = screen.AddComponent<NumberGridProvider>();
    grid.collectionScroll = &scroll;
    grid.service = &service;
    grid.LaunchSearch(nullptr);
    EXPECT_TRUE(scroll.calculated.empty());
    // With B = 15 the first window ends at 5 + 15 = 20.
    EXPECT_EQ(service.ranges, (Ranges{{0, 20}}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The last loaded item: [20 - 5 - 15, 20 + 30] = [0, 50], of which 21 to 50 are missing.
    scroll.Bind(20);
    EXPECT_EQ(service.ranges.back(), (std::pair{21, 50}));
    grid.LaunchSearch([](const int& n) { return n < 3; });
    EXPECT_EQ(scroll.reinitialized, std::vector<int>{3});
    EXPECT_TRUE(scroll.calculated.empty());
}
