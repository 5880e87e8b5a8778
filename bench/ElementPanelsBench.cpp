// The main screen's element panels, headless (no drawing), signed in against the local backend with
// 1,000 and 100,000 elements in the catalogue (its cache file as an earlier run leaves it): the recently-used
// panel full (120 names over 12 pages) and ten pinned slots, one of them a group of 25. An idle frame (goal
// under 1 ms), a page change and an AddElement refresh, each with the frame that follows; the cost should be
// the same at both sizes.
#include <benchmark/benchmark.h>

#include <memory>

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Service/ElementData/ElementDataService.h"
#include "Service/Elements/IElementService.h"
#include "support/GameHarness.h"
#include "support/MainScreenFixture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr const char* Player = "bench-player";
constexpr int PanelNames = 120;
constexpr int GroupSize = 25;

struct PanelsScreen {
    TestSupport::TempDir folder;
    std::unique_ptr<TestSupport::GameHarness> game;
    ClassicModeUIView* view = nullptr;
    std::vector<std::string> owned;
    std::shared_ptr<IElementService> elements;

    explicit PanelsScreen(int count) {
        Log::Logger()->set_level(spdlog::level::off);
        const auto data = folder.Path() / "data";
        TestSupport::GameHarness::SignInBeforeStart(data, Player);
        WriteCatalogue(data, count);
        game = std::make_unique<TestSupport::GameHarness>(
            TestSupport::GameHarness::Options{.withBackend = true, .dataDir = data});
        game->backend->SeedElements(Player, 0);
        if (!TestSupport::LoadAsGuest(*game) || !(view = TestSupport::EnterMainScreen(*game))) return;
        elements = game->Container().Resolve<IElementService>();

        FlexElementPanelView& panel = *view->flexElementPanelView;
        for (int i = 0; i < PanelNames; ++i)
            panel.AddElement(elements->GetElement(owned[static_cast<std::size_t>(i % owned.size())]));
        FixedElementsView& fixed = *view->fixedElementsView;
        for (int slot = 0; slot < FixedElementsView::SlotCount; ++slot)
            if (FixedElementSlot* s = fixed.Slot(slot))
                s->SetElement(elements->GetElement(owned[static_cast<std::size_t>(slot % owned.size())]));
        if (FixedElementSlot* group = fixed.Slot(0)) {
            group->CreateGroup();
            for (int i = 1; i < GroupSize; ++i)
                group->SetElement(
                    elements->GetElement(owned[static_cast<std::size_t>((10 + i) % owned.size())]));
        }
        game->Advance(5);                   // icons and animations settle
        game->runtime.SetRenderer(nullptr); // headless: the frame's draw phase is skipped
    }
    // The element cache file of `count` elements as an earlier run leaves it, so the catalogue loads
    // from the device instead of the backend.
    void WriteCatalogue(const std::filesystem::path& data, int count) {
        Runtime runtime;
        auto prefs = std::make_shared<PlayerPrefs>(data / "PlayerPrefs.sqlite");
        ElementData::ElementDataService writer(prefs, data, Player, true, {});
        ElementData::IElementDataService::NamedRecords records;
        for (int i = 0; i < count; ++i) {
            owned.push_back("element " + std::to_string(i));
            ElementData::ElementCacheData record;
            record.Rarity = static_cast<std::uint8_t>(i % 5);
            records.emplace_back(owned.back(), record);
        }
        writer.PushElements(std::move(records)).Result();
        // No category list in the record, as an earlier version wrote it: whatever the backend's list,
        // the file is taken (its records name no category).
        auto metadata = writer.GetMetadata();
        metadata.Categories.reset();
        prefs->SetString(writer.MetadataKey(), ElementData::ElementDataService::WriteMetadata(metadata));
        prefs->Save();
    }
    bool Ready() const { return view != nullptr; }
    void Frame() { game->runtime.Advance(1.0 / 60); }
};

void Report(benchmark::State& state, PanelsScreen& screen) {
    state.counters["catalogue"] = static_cast<double>(screen.elements->GetElementsCount({}));
    state.counters["tiles"] = static_cast<double>(screen.view->flexElementPanelView->GetElements().size());
    state.counters["pages"] = screen.view->flexElementPanelView->PageCount();
}

void BM_PanelsIdleFrame(benchmark::State& state) {
    PanelsScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ready()) return state.SkipWithError("the main screen was not reached");
    for (auto _ : state)
        screen.Frame();
    Report(state, screen);
}

void BM_PanelsPageChange(benchmark::State& state) {
    PanelsScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ready()) return state.SkipWithError("the main screen was not reached");
    HorizontalScrollSnap& snap = *screen.view->flexElementPanelView->horizontalScrollSnap;
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % snap.PageCount();
        snap.GoToPage(page, false);
        screen.Frame();
    }
    Report(state, screen);
}

void BM_PanelsAddElementRefresh(benchmark::State& state) {
    PanelsScreen screen(static_cast<int>(state.range(0)));
    if (!screen.Ready()) return state.SkipWithError("the main screen was not reached");
    FlexElementPanelView& panel = *screen.view->flexElementPanelView;
    screen.view->flexElementPanelView->horizontalScrollSnap->GoToPage(5, false);
    int next = 0;
    for (auto _ : state) {
        // The oldest name comes to the front each time, as a combination's known result would.
        panel.AddElement(
            screen.elements->GetElement(screen.owned[static_cast<std::size_t>(next++ % PanelNames)]));
        screen.Frame();
    }
    Report(state, screen);
}

BENCHMARK(BM_PanelsIdleFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelsPageChange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelsAddElementRefresh)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
