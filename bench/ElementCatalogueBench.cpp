// The element catalogue at 1,000 and 100,000 elements: reading and indexing the element cache file
// beside a bare sequential read of the same file, the catalogue's data-source windows and lookups by
// name (whose cost should not grow with the catalogue), and the peak memory once 100,000 are loaded.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <map>
#include <memory>

#include "CatalogueFixture.h"
#include "Platform/Storage/Files.h"

using namespace Platform;

namespace {

using namespace BenchSupport;

void BM_ReadAndIndexCacheFile(benchmark::State& state) {
    CacheOnDisk cache(static_cast<int>(state.range(0)));
    Runtime runtime;
    for (auto _ : state) {
        ElementDataService service(cache.prefs, cache.dir.Path(), Player, true, {});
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
