// The collection popup over catalogues of 1,000 and 100,000 owned elements: setting it up (the five
// rarity counts and the category counts, kept between openings, and the list's first window), the
// first opening of a run (nothing kept yet), one keystroke's search (one pass under the new filter
// and one window) and windows of a filtered list at its top and at its bottom. Run each size on its
// own for its peak memory:
//   build/bench_CollectionBench --benchmark_filter='/1000$'
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <memory>

#include "CatalogueFixture.h"
#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Platform/Log/Log.h"
#include "Platform/UI/ScrollRect.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementTally.h"
#include "support/FakeUserService.h"
#include "support/PopupTestScene.h"

using namespace Platform;
using namespace BenchSupport;

namespace {

constexpr int Categories = 12;

// A catalogue and the popup scene with everything the collection asks the container for.
struct CollectionScreen {
    LoadedCatalogue catalogue;
    std::shared_ptr<ElementCategoryService> categories;
    std::shared_ptr<ElementTally> tally; // kept between openings, as the game keeps it
    std::unique_ptr<TestSupport::PopupTestScene> scene;

    explicit CollectionScreen(int count) : catalogue(count, Categories) {
        Log::Logger()->set_level(spdlog::level::off); // the tiles' icon loads fail here, every one
        categories = std::make_shared<ElementCategoryService>(
            catalogue.config, catalogue.cache.dir.Path(), IconService::Services{catalogue.backend.transport});
        catalogue.Drive(catalogue.config->Init());
        catalogue.Drive(categories->Init());
        auto user = std::make_shared<TestSupport::FakeUserService>();
        User record;
        record.UserStats.NumberOfElements = count;
        user->SetUser(std::move(record));
        tally = std::make_shared<ElementTally>(catalogue.service);
        scene = std::make_unique<TestSupport::PopupTestScene>([&](DiContainer& c) {
            c.Bind<ElementTally>().FromFactory([this](DiContainer&) { return tally; });
            c.Bind<IUserService>().FromInstance(user);
            c.Bind<IElementService>().FromInstance(
                std::static_pointer_cast<IElementService>(catalogue.service));
            c.Bind<ElementCategoryService>().FromInstance(categories);
            c.Bind<IElementViewConfig>().FromInstance(std::make_shared<ElementViewConfig>(
                [](const ImageData&) { return std::shared_ptr<Texture>(); }));
            c.Bind<IElementButtonFactory>().FromFactory([](DiContainer& container) {
                return std::make_shared<ElementButtonFactory>(container, ElementButton::MakeTemplate());
            });
        });
    }

    // A new popup, active, through its set-up.
    CollectionPopup& Open() {
        auto* popup = BasePopupFactory<CollectionPopup>(scene->container, CollectionPopup::MakeTemplate())
                          .Create(scene->rootCanvas->PopupParent());
        popup->Object().SetActive(true);
        scene->Frame();
        if (!popup->IsSetUp()) throw std::runtime_error("the collection was not set up");
        return *popup;
    }
};

CollectionScreen& Screen(int count) {
    static std::map<int, std::unique_ptr<CollectionScreen>> screens;
    auto& slot = screens[count];
    if (!slot) slot = std::make_unique<CollectionScreen>(count);
    return *slot;
}

void ReportMemory(benchmark::State& state, CollectionPopup& popup) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["listed"] = popup.collectionDataProvider->ElementsCount();
    state.counters["rows"] = static_cast<double>(popup.collectionDataProvider->Rows().size());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void CloseAll(CollectionScreen& screen, CollectionPopup& popup) {
    popup.Object().Destroy();
    screen.scene->Frame();
}

void BM_CollectionSetUp(benchmark::State& state) {
    CollectionScreen& screen = Screen(static_cast<int>(state.range(0)));
    CloseAll(screen, screen.Open()); // a first opening has counted the catalogue
    for (auto _ : state) {
        CollectionPopup& popup = screen.Open();
        state.PauseTiming();
        ReportMemory(state, popup);
        CloseAll(screen, popup);
        state.ResumeTiming();
    }
}

// The first opening of a run: the counts are made from every element.
void BM_CollectionFirstSetUp(benchmark::State& state) {
    CollectionScreen& screen = Screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        screen.tally = std::make_shared<ElementTally>(screen.catalogue.service);
        state.ResumeTiming();
        CollectionPopup& popup = screen.Open();
        state.PauseTiming();
        CloseAll(screen, popup);
        state.ResumeTiming();
    }
}

// Alternates between two prefixes that each keep 100 elements.
void BM_CollectionKeystroke(benchmark::State& state) {
    CollectionScreen& screen = Screen(static_cast<int>(state.range(0)));
    CollectionPopup& popup = screen.Open();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        popup.searchInputField->SetText(longer ? "element 0000" : "element 0001");
        state.PauseTiming();
        screen.scene->Advance(1); // the rebound tiles' show animations end, as they do between keystrokes
        state.ResumeTiming();
    }
    ReportMemory(state, popup);
    CloseAll(screen, popup);
}

// One frame that moves a filtered list (every element ending in 7: a tenth of the catalogue) to its
// top or its bottom, whose rows are bound again from their window.
void BM_CollectionFilteredWindow(benchmark::State& state) {
    CollectionScreen& screen = Screen(static_cast<int>(state.range(0)));
    CollectionPopup& popup = screen.Open();
    auto* provider = popup.collectionDataProvider.Get();
    provider->LaunchSearch([](const std::shared_ptr<Element>& e) { return e && e->Name.back() == '7'; });
    screen.scene->Advance(1);
    ScrollRect& scroll = *popup.collectionScrollRect;
    const bool bottom = state.range(1) != 0;
    bool away = false;
    for (auto _ : state) {
        // Away from the place measured and back, so each frame brings a new window there.
        away = !away;
        const float target = bottom ? 0.f : 1.f;
        scroll.SetVerticalNormalizedPosition(away ? (bottom ? 0.02f : 0.98f) : target);
        screen.scene->Frame();
    }
    state.counters["listed"] = provider->ElementsCount();
    state.counters["first_shown"] = provider->CurrentStartIndex();
    CloseAll(screen, popup);
}

} // namespace

BENCHMARK(BM_CollectionSetUp)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionFirstSetUp)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionKeystroke)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectionFilteredWindow)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
