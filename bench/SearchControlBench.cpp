// One keystroke of the element search control (the query over the catalogue and the binding of its
// four tiles) with 1,000 and 100,000 elements: an empty query, a query whose only match is the last
// element and one matching nothing; beside a bare substring scan of the same names. The worst
// keystroke at 100,000 should stay well inside a frame (goal under 4 ms in a Release build).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/UI/SearchElements/SearchElementControl.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"

using namespace Platform;
using namespace BenchSupport;

namespace {

enum Query { Empty, LastOnly, NoMatch };

std::string QueryText(Query query, int count) {
    switch (query) {
    case Empty:
        return "";
    case LastOnly:
        return NameOf(count - 1).substr(8); // the digits, found in no other name
    case NoMatch:
        return "zzz";
    }
    return "";
}

// The control as its template builds it, over the loaded catalogue, opened.
struct SearchControl {
    LoadedCatalogue catalogue;
    DiContainer container;
    SearchElementControl* control = nullptr;

    explicit SearchControl(int count) : catalogue(count) {
        Log::Logger()->set_level(spdlog::level::off); // no pictures are served
        container.Bind<IElementViewConfig>().FromInstance(std::make_shared<ElementViewConfig>(nullptr));
        container.Start();
        auto& scene = catalogue.backend.runtime.GetScene();
        auto& root = scene.CreateObject("SearchElementControl");
        control = &root.AddComponent<SearchElementControl>();
        auto& field = root.CreateChild("SearchInputField");
        control->searchInputField = &field.AddComponent<SearchInputField>();
        control->elementContainer = &root.CreateChild("Elements");
        control->Construct(std::make_shared<ElementButtonFactory>(container, ElementButton::MakeTemplate()),
                           catalogue.service);
        const auto start = std::chrono::steady_clock::now();
        control->Open(true); // the first query also lower-cases the catalogue's names
        firstOpenMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    double firstOpenMs = 0;
};

void BM_SearchKeystroke(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SearchControl search(count);
    const std::string query = QueryText(static_cast<Query>(state.range(1)), count);
    SearchInputField& field = *search.control->searchInputField;
    for (auto _ : state) {
        field.SetTextWithoutNotify(query + "#");
        field.SetText(query); // the keystroke: the query and the tiles bound
    }
    int shown = 0;
    for (const auto& tile : search.control->ResultTiles())
        shown += tile->Object().activeSelf() ? 1 : 0;
    state.counters["shown"] = shown;
    state.counters["first_open_ms"] = search.firstOpenMs;
}
BENCHMARK(BM_SearchKeystroke)
    ->ArgsProduct({{1000, 100000}, {Empty, LastOnly, NoMatch}})
    ->ArgNames({"elements", "query"})
    ->Unit(benchmark::kMicrosecond);

// The same names scanned with a plain substring test, for scale.
void BM_BareSubstringScan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(NameOf(i));
    const std::string query = QueryText(static_cast<Query>(state.range(1)), count);
    for (auto _ : state) {
        int found = 0;
        for (const auto& name : names)
            found += name.find(query) != std::string::npos ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareSubstringScan)
    ->ArgsProduct({{1000, 100000}, {Empty, LastOnly, NoMatch}})
    ->ArgNames({"elements", "query"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
