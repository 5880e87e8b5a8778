// The core loop on the client: applying one combination's answer (a new element into the catalogue,
// the last-used list, a history row, MergeSignal with its analytics, and the recently-used panel's
// tiles bound again) with 1,000 and 100,000 elements in the catalogue, whose cost should be the same
// at both sizes; and one idle frame of the main screen without drawing (goal under 1 ms).
#include <benchmark/benchmark.h>

#include "CatalogueFixture.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementButtonFactory.h"
#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Core/UI/ElementButton/ElementViewConfig.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/FlexElements/FlexElementsBindings.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Service/Combinations/CombinationService.h"
#include "Service/Elements/LastUsingElementsService.h"
#include "Service/Events/AnalyticStrategy.h"
#include "Service/History/HistoryService.h"
#include "support/GameHarness.h"
#include "support/MainScreenFixture.h"
#include "support/TempDir.h"

using namespace Platform;
using namespace BenchSupport;

namespace {

// The catalogue with the services a combination's answer goes through, and a recently-used panel of
// pooled tiles in the catalogue's scene.
struct CoreLoop {
    LoadedCatalogue catalogue;
    DiContainer container;
    std::shared_ptr<LastUsingElementsService> lastUsing;
    std::shared_ptr<HistoryService> history;
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>(container);
    std::shared_ptr<Firebase::Analytics> analytics = std::make_shared<Firebase::Analytics>();
    AnalyticStrategy strategy{analytics};
    Subscription subscription;
    std::unique_ptr<CombinationService> combinations;
    FlexElementPanelView* panel = nullptr;
    std::vector<std::shared_ptr<Element>> parents;
    int next = 0;

    explicit CoreLoop(int count) : catalogue(count) {
        // The scripted backend serves no pictures: every icon load fails and would be logged.
        Log::Logger()->set_level(spdlog::level::off);
        container.Bind<IElementViewConfig>().FromInstance(std::make_shared<ElementViewConfig>(nullptr));
        lastUsing = std::make_shared<LastUsingElementsService>(catalogue.lists, catalogue.service);
        history = std::make_shared<HistoryService>(catalogue.cache.prefs, [] { return std::string(Player); });
        history->Init().Result();
        bus->DeclareSignal<MergeSignal>();
        subscription = bus->Subscribe<MergeSignal>([this](const MergeSignal& s) { strategy.Merge(s); });
        combinations = std::make_unique<CombinationService>(
            lastUsing, history, nullptr, nullptr, nullptr, catalogue.service, nullptr, bus, nullptr, nullptr);

        auto& scene = catalogue.backend.runtime.GetScene();
        auto& poolObject = scene.CreateObject("Pool");
        poolObject.SetActive(false);
        auto* pool = &poolObject.AddComponent<ElementButtonPool>();
        container.Bind<IElementButtonPool>().FromInstance(Detail::NonOwning<IElementButtonPool>(pool));
        container.Bind<ILastUsingElementsService>().FromInstance(lastUsing);
        container.Bind<ElementDataSource>("LastUsingService").FromInstance(lastUsing);
        container.Bind<IElementService>().FromInstance(catalogue.service);
        BindFlexElements(container);
        container.Start();
        pool->Construct(std::make_shared<ElementButtonFactory>(container, ElementButton::MakeTemplate()));
        auto& panelObject = scene.CreateObject("Panel");
        panelObject.Transform().sizeDelta = {1000, 456};
        panel = &FlexElementPanelView::Build(panelObject, container, [] { return nullptr; });
        panel->Init();
        for (const char* name : {"element 000000", "element 000001"})
            parents.push_back(catalogue.service->GetElement(std::string(name)));
    }

    // A new element each time, as the backend would answer.
    MergeResponseDto NextAnswer() {
        MergeResponseDto answer;
        ElementDto element;
        element.elem_name = "made " + std::to_string(next++);
        element.rarity = "rare";
        answer.element = std::move(element);
        answer.is_new_element_for_user = true;
        return answer;
    }
};

void BM_ApplyCombinationAnswer(benchmark::State& state) {
    CoreLoop loop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto outcome = loop.combinations->ApplyAnswer(loop.parents, loop.NextAnswer());
        loop.panel->AddElement(outcome.first);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["catalogue"] = static_cast<double>(loop.catalogue.service->GetElementsCount({}));
    state.counters["tiles"] = static_cast<double>(loop.panel->GetElements().size());
}
BENCHMARK(BM_ApplyCombinationAnswer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The whole game at rest on its main screen, signed in against the local backend, frame by frame.
void BM_MainScreenIdleFrame(benchmark::State& state) {
    TestSupport::TempDir folder;
    TestSupport::GameHarness::SignInBeforeStart(folder.Path() / "data", "bench-player");
    TestSupport::GameHarness game({.withBackend = true, .dataDir = folder.Path() / "data"});
    game.backend->SeedElements("bench-player", 0);
    if (!TestSupport::LoadAsGuest(game) || !TestSupport::EnterMainScreen(game)) {
        state.SkipWithError("the main screen was not reached");
        return;
    }
    game.Advance(5); // icons and animations settle
    for (auto _ : state)
        game.runtime.Advance(1.0 / 60);
}
BENCHMARK(BM_MainScreenIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
