// Pooled lists and grids over data sources of 1,000 and 100,000 items: binding the first screen,
// one frame of scrolling by one row, and one frame of a far jump. The work of a frame is bounded by
// the rows in sight and the provider's window, so the figures should not grow with the item count.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/PooledData/DataProvider.h"
#include "Core/PooledData/ItemView.h"
#include "Core/PooledScroll/GridScrollBehaviour.h"
#include "Core/PooledScroll/ListScrollBehaviour.h"
#include "Core/UI/TemplateKit.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Service/PooledData/IPooledDataProviderService.h"

using namespace Platform;

namespace {

// Drives a real list or grid scroll behaviour, without a window, from an in-memory item source.
// PooledScreen builds a scene in its own Runtime; its ItemProvider asks the shared ItemService for
// a window of items and makes row views that do next to nothing, so the time measured is mostly
// the pooling itself. Each benchmark builds a screen, calls Initialize on the provider, then runs
// frames, moving the scroll position before a frame where it measures scrolling. The item sources
// outlive the screens and are reused between benchmarks.
struct Item {
    int id = 0;
    std::string name;
};

class ItemService : public IPooledDataProviderService<Item> {
public:
    explicit ItemService(int count) {
        _items.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            _items.push_back({i, "element " + std::to_string(i)});
    }
    // Both ends are inclusive and are clamped to the items held: with 1,000 items, 995 to 1004
    // returns the five items 995 to 999. The predicate is ignored here and in the count, so the
    // two agree.
    std::vector<Item> GetElements(int start, int end, const Predicate&) override {
        std::vector<Item> result;
        const int last = std::min(end, static_cast<int>(_items.size()) - 1);
        for (int i = std::max(start, 0); i <= last; ++i)
            result.push_back(_items[static_cast<std::size_t>(i)]);
        return result;
    }
    int GetElementsCount(const Predicate&) override { return static_cast<int>(_items.size()); }

private:
    std::vector<Item> _items;
};

// Stores just the bound id, which keeps the cost of drawing a real tile out of the figures.
class ItemRowView : public ItemView<Item> {
public:
    void Initialize(const PooledData<Item>& data) override { shownId = data.Item().id; }
    void Upload() override {}
    int shownId = -1;
};

class ItemProvider : public DataProvider<Item> {
public:
    ItemService* service = nullptr;
    Vector2 viewSize;
    int made = 0;

    // Counts the views made, reported as "views"; a count that grew with the catalogue would mean
    // rows are not being reused. viewSize must be set before the first call, as Build does.
    ItemView<Item>* OnCreate() override {
        ++made;
        auto& node = Object().GetScene().CreateObject("Item");
        node.Transform().sizeDelta = viewSize;
        node.CreateChild("Label");
        return &node.AddComponent<ItemRowView>();
    }

protected:
    int GetElementsCount(const Predicate& predicate) override { return service->GetElementsCount(predicate); }
    std::vector<PooledData<Item>> GetPooledData(int start, int end, const Predicate& predicate) override {
        return WrapElements(service->GetElements(start, end, predicate), start);
    }
};

constexpr float RowHeight = 100;
constexpr float RowSpacing = 10;
// The distance from the top of one row to the top of the next: 110.
constexpr float RowUnit = RowHeight + RowSpacing;

// A phone-sized scroll view (1000 x 1800) of rows or of 5-item grid rows, fed by an ItemProvider.
struct PooledScreen {
    // Owns the scene that the raw pointers below point into, so they are valid only as long as
    // this screen.
    Runtime runtime{{1080, 1920}};
    ItemService& service;
    SceneObject* view = nullptr;
    ScrollBehaviour* scroll = nullptr;
    IMovableScroll* movable = nullptr;
    ItemProvider* provider = nullptr;

    PooledScreen(ItemService& items, bool grid) : service(items) { Build(grid); }

    void Build(bool grid) {
        view = &runtime.GetScene().CreateObject(grid ? "Grid" : "List");
        view->Transform().sizeDelta = {1000, 1800};
        const auto rows = TemplateKit::MakeVerticalList(*view, RowSpacing);
        rows.scrollRect.movementType = ScrollRect::MovementType::Clamped;
        provider = &view->AddComponent<ItemProvider>();
        provider->service = &service;
        if (grid) {
            auto& g = view->AddComponent<GridScrollBehaviour>();
            g.SetContentGroup(&rows.group);
            g.SetScrollRect(&rows.scrollRect);
            // Five items fit across the 1,000 wide view: 5 x 180 plus 4 gaps of 20 is 980, and a
            // sixth would need 1,180. Rows() relies on that five.
            g.SetObjectSize({180, RowHeight});
            g.SetCell({.spacing = 20, .childAlignment = TextAnchor::UpperLeft, .build = {}});
            provider->viewSize = {180, RowHeight};
            scroll = &g;
            movable = &g;
        } else {
            auto& l = view->AddComponent<ListScrollBehaviour>();
            l.SetScrollRect(&rows.scrollRect);
            l.SetContentGroup(&rows.group);
            l.SetObjectSize({1000, RowHeight});
            provider->viewSize = {1000, RowHeight};
            scroll = &l;
            movable = &l;
        }
        // Set before the benchmarks call Initialize on the provider, which Build leaves to them so
        // that it can be timed.
        provider->collectionScroll = scroll;
    }
    void Frame() { runtime.Frame(1.0 / 60); }
    int Rows() const {
        // Rounds up, so a part-filled last row counts: 1,000 items make 200 rows and 1,001 make
        // 201.
        return grid() ? (service.GetElementsCount({}) + 4) / 5 : service.GetElementsCount({});
    }
    bool grid() const { return dynamic_cast<GridScrollBehaviour*>(scroll) != nullptr; }
};

void ReportMemory(benchmark::State& state, const PooledScreen& screen) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["views"] = screen.provider->made;
    state.counters["cached"] = static_cast<double>(screen.provider->ElementCache().Size());
    // On Linux ru_maxrss is in kilobytes. It is the peak of the whole process, so benchmarks run
    // earlier in the same process count towards it.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

ItemService& Items(int count) {
    static std::unique_ptr<ItemService> small;
    static std::unique_ptr<ItemService> large;
    // There is one slot for sizes up to 1,000 and one for larger ones, and the first count to
    // reach a slot fixes its size. A further size in the registrations below would need its own
    // slot.
    auto& slot = count <= 1000 ? small : large;
    if (!slot) slot = std::make_unique<ItemService>(count);
    return *slot;
}

void BindFirstScreen(benchmark::State& state, bool grid) {
    auto& items = Items(static_cast<int>(state.range(0)));
    std::unique_ptr<PooledScreen> screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen = std::make_unique<PooledScreen>(items, grid);
        state.ResumeTiming();
        // Only the provider's set-up and the first frame are timed; building and tearing down the
        // scene happen while the clock is paused.
        screen->provider->Initialize();
        screen->Frame();
        state.PauseTiming();
        ReportMemory(state, *screen);
        // Destroyed before the next one is built, so two screens never add up in the peak memory.
        screen.reset();
        state.ResumeTiming();
    }
}

// Bounces 100 rows down and back around the middle of the list, one row per frame.
void ScrollOneRow(benchmark::State& state, bool grid) {
    PooledScreen screen(Items(static_cast<int>(state.range(0))), grid);
    screen.provider->Initialize();
    screen.Frame();
    // With 1,000 list rows this is row 450, at 49,500, and the bounce runs to row 550. The grid
    // has 200 rows there, so it runs from row 50 to 150.
    const float start = RowUnit * static_cast<float>(screen.Rows() / 2 - 50);
    int step = 0;
    int direction = 1;
    for (auto _ : state) {
        step += direction;
        // Steps run 1 to 100, then 99 down to 0, and so on, so every frame moves exactly one row.
        if (step == 100 || step == 0) direction = -direction;
        screen.movable->UpdateAxisPosition(start + RowUnit * static_cast<float>(step));
        screen.Frame();
    }
    ReportMemory(state, screen);
}

// Jumps between a tenth and nine tenths of the list, one jump per frame.
void FarJump(benchmark::State& state, bool grid) {
    PooledScreen screen(Items(static_cast<int>(state.range(0))), grid);
    screen.provider->Initialize();
    screen.Frame();
    const float near = RowUnit * static_cast<float>(screen.Rows() / 10);
    // For the list of 1,000, the jumps go between rows 100 and 900. About 17 rows fit in sight, so
    // no row shown before a jump is still in sight after it.
    const float far = RowUnit * static_cast<float>(screen.Rows() * 9 / 10);
    bool toFar = true;
    for (auto _ : state) {
        screen.movable->UpdateAxisPosition(toFar ? far : near);
        screen.Frame();
        toFar = !toFar;
    }
    ReportMemory(state, screen);
}

// BENCHMARK registers a function taking the state alone, so these wrappers fix the choice of list
// or grid.
void ListBindFirstScreen(benchmark::State& state) {
    BindFirstScreen(state, false);
}
void ListScrollOneRow(benchmark::State& state) {
    ScrollOneRow(state, false);
}
void ListFarJump(benchmark::State& state) {
    FarJump(state, false);
}
void GridBindFirstScreen(benchmark::State& state) {
    BindFirstScreen(state, true);
}
void GridScrollOneRow(benchmark::State& state) {
    ScrollOneRow(state, true);
}
void GridFarJump(benchmark::State& state) {
    FarJump(state, true);
}

} // namespace

BENCHMARK(ListBindFirstScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListScrollOneRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListFarJump)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// The argument counts items, not rows: the grid has 200 rows at the small size and 20,000 at the
// large.
BENCHMARK(GridBindFirstScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridScrollOneRow)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridFarJump)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
