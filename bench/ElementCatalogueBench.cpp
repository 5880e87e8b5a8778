// The element catalogue at 1,000 and 100,000 elements: reading and indexing the element cache file
// beside a bare sequential read of the same file, the catalogue's data-source windows and lookups by
// name (whose cost should not grow with the catalogue), and the peak memory once 100,000 are loaded.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "Platform/Storage/Files.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/ElementData/ElementDataService.h"
#include "Service/Elements/ElementFactory.h"
#include "Service/Elements/ElementIconService.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/ElementService.h"
#include "support/BackendClientFixture.h"
#include "support/TempDir.h"

using namespace Platform;
using ElementData::ElementCacheData;
using ElementData::ElementDataService;

namespace {

constexpr const char* Player = "bench-player";

std::string NameOf(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "element %06d", i);
    return name;
}

// A cache file of `count` records with its metadata, as a previous run leaves it.
struct CacheOnDisk {
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");

    explicit CacheOnDisk(int count) {
        Runtime runtime;
        ElementDataService writer(prefs, dir.Path(), Player, true, 0);
        ElementData::IElementDataService::NamedRecords records;
        for (int i = 0; i < count; ++i) {
            ElementCacheData record;
            record.Rarity = static_cast<std::uint8_t>(i % 5);
            records.emplace_back(NameOf(i), record);
        }
        writer.PushElements(std::move(records)).Result();
    }
    std::filesystem::path File() const { return dir.Path() / ElementDataService::FileNameOf(Player, true); }
};

// The catalogue loaded from a cache file, the backend answering every read with no elements.
struct LoadedCatalogue {
    CacheOnDisk cache;
    TestSupport::BackendClientFixture backend;
    std::shared_ptr<ElementService> service;

    explicit LoadedCatalogue(int count) : cache(count) {
        backend.transport->fallback = TestSupport::Answer(200, R"({"elements": [], "categories": []})");
        backend.userService->userId = Player;
        auto http = backend.MakeAuthorizeHttpService();
        auto config =
            std::make_shared<CommonConfigService>(std::make_shared<CommonBackendService>(http), cache.prefs);
        Drive(config->Init());
        auto elementsBackend = std::make_shared<ElementsBackendService>(http);
        auto icons = std::make_shared<ElementIconService>(config, cache.dir.Path(),
                                                          IconService::Services{backend.transport});
        auto factory = std::make_shared<ElementFactory>(icons, elementsBackend, config, cache.prefs);
        auto lists = std::make_shared<ElementPlayerPrefsCache>(cache.prefs);
        lists->Init(Player);
        lists->PushLastUsingElement(NameOf(0));
        auto prefs = cache.prefs;
        auto dir = cache.dir.Path();
        service = std::make_shared<ElementService>(
            elementsBackend, lists, config, factory, [user = backend.userService] { return user; },
            [prefs, dir](const std::string& id, int categories) {
                return std::make_unique<ElementDataService>(prefs, dir, id, true, categories);
            });
        Drive(service->Init([](std::string) {}));
    }
    void Drive(Task<> task) {
        while (!task.IsCompleted())
            backend.runtime.Advance(1.0 / 60);
        task.Result();
    }
};

void BM_ReadAndIndexCacheFile(benchmark::State& state) {
    CacheOnDisk cache(static_cast<int>(state.range(0)));
    Runtime runtime;
    for (auto _ : state) {
        ElementDataService service(cache.prefs, cache.dir.Path(), Player, true, 0);
        const bool complete = service.Init().Result();
        benchmark::DoNotOptimize(complete);
        if (!complete) state.SkipWithError("the cache file was not taken");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndIndexCacheFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// The floor: the same file read whole in one read into a buffer of its length, every byte touched once.
void BM_BareSequentialRead(benchmark::State& state) {
    CacheOnDisk cache(static_cast<int>(state.range(0)));
    const auto length = static_cast<std::size_t>(*Files::Length(cache.File()));
    for (auto _ : state) {
        std::ifstream in(cache.File(), std::ios::binary);
        std::string bytes(length, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(length));
        std::uint64_t sum = 0;
        for (const char byte : bytes)
            sum += static_cast<unsigned char>(byte);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BareSequentialRead)->Arg(100000)->Unit(benchmark::kMillisecond);

LoadedCatalogue& Catalogue(int count) {
    static std::map<int, std::unique_ptr<LoadedCatalogue>> loaded;
    auto& slot = loaded[count];
    if (!slot) slot = std::make_unique<LoadedCatalogue>(count);
    return *slot;
}

// One screen of a pooled list: 20 elements from a position deep in the catalogue.
void BM_GetElementsWindow(benchmark::State& state) {
    auto& catalogue = Catalogue(static_cast<int>(state.range(0)));
    const int start = static_cast<int>(state.range(0)) * 3 / 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.service->GetElements(start, start + 19, {}));
}
BENCHMARK(BM_GetElementsWindow)->Arg(1000)->Arg(100000);

void BM_GetIndexByName(benchmark::State& state) {
    auto& catalogue = Catalogue(static_cast<int>(state.range(0)));
    const std::string name = NameOf(static_cast<int>(state.range(0)) - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.service->GetIndexByName(name));
}
BENCHMARK(BM_GetIndexByName)->Arg(1000)->Arg(100000);

// Peak resident memory of the process once 100,000 elements are loaded into the catalogue.
void BM_PeakMemoryWith100000Loaded(benchmark::State& state) {
    auto& catalogue = Catalogue(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(catalogue.service->GetElementsCount({}));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryWith100000Loaded)->Iterations(1);

} // namespace
