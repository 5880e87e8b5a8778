#include <algorithm>
#include <gtest/gtest.h>

#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/ElementService.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr const char* PlayerId = "catalogue-player";

// Runs the start screen to "Tap to continue" (accepting the privacy policy when asked), keeping every
// step text shown on the way.
std::vector<std::string> Load(TestSupport::GameHarness& game) {
    auto view = game.Container().Resolve<StartGameUIView>();
    std::vector<std::string> texts;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        const auto& text = view->progressText->text;
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        if (text == "Tap to continue") return texts;
        game.PlayAsGuest();
    }
    ADD_FAILURE() << "loading did not end";
    return texts;
}

bool Saw(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> Matching(const std::vector<std::string>& targets, const std::string& part) {
    std::vector<std::string> found;
    std::copy_if(targets.begin(), targets.end(), std::back_inserter(found),
                 [&](const std::string& t) { return t.find(part) != std::string::npos; });
    return found;
}

} // namespace

// The whole program: a catalogue of 1,000 elements arrives in pages on the first start, and the next
// start of the same data folder reads the cache file and asks the backend only for the changes.
TEST(ElementCatalogueOnLocalBackend, LoadsInPagesThenStartsFromTheCacheFileAndAsksOnlyForTheChanges) {
    TestSupport::TempDir installation;
    const auto dataDir = installation.Path() / "data";
    TestSupport::GameHarness::SignInBeforeStart(dataDir, PlayerId);
    TestSupport::GameHarness first({.withBackend = true, .dataDir = dataDir});
    first.backend->SeedElements(PlayerId, 1000);
    const auto firstTexts = Load(first);
    auto firstCatalogue = first.Container().Resolve<ElementService>();
    ASSERT_TRUE(firstCatalogue->IsInitialized());
    EXPECT_EQ(firstCatalogue->GetElementsCount({}), 1000);
    EXPECT_TRUE(Saw(firstTexts, "Initializing Cache Data"));
    EXPECT_TRUE(Saw(firstTexts, "Loading: 500 elements"));
    EXPECT_TRUE(Saw(firstTexts, "Loading: 1000 elements"));
    const auto firstTargets = first.backend->ServedTargets();
    EXPECT_EQ(Matching(firstTargets, "/elements?limit=10").size(), 1u); // the first-run fill
    EXPECT_EQ(Matching(firstTargets, "&limit=500").size(), 3u);         // 500, 500 and an empty page
    EXPECT_TRUE(Matching(firstTargets, "elements_diff").empty());
    const auto pinned = firstCatalogue->GetFixedElements();
    EXPECT_TRUE(std::all_of(pinned.begin(), pinned.end(), [](const auto& slot) { return slot.has_value(); }));

    // The first game ends (its preferences are saved); the backend and the data folder stay.
    first.input.reset();
    first.game.reset();
    first.backend->SeedElements(PlayerId, 1001);
    const std::size_t servedBefore = first.backend->ServedTargets().size();

    TestSupport::GameHarness next({.sharedBackend = first.backend.get(), .dataDir = first.DataDir()});
    const auto nextTexts = Load(next);
    auto nextCatalogue = next.Container().Resolve<ElementService>();
    ASSERT_TRUE(nextCatalogue->IsInitialized());
    EXPECT_EQ(nextCatalogue->GetElementsCount({}), 1001);
    EXPECT_NE(nextCatalogue->GetElement(std::string("seed 01000")), nullptr);
    EXPECT_TRUE(Saw(nextTexts, "1 elements updating")) << ::testing::PrintToString(nextTexts);
    EXPECT_FALSE(Saw(nextTexts, "Initializing Cache Data"));
    const auto allTargets = first.backend->ServedTargets();
    const std::vector<std::string> nextTargets(allTargets.begin() + static_cast<std::ptrdiff_t>(servedBefore),
                                               allTargets.end());
    EXPECT_TRUE(Matching(nextTargets, "/elements?").empty());
    EXPECT_EQ(Matching(nextTargets, "elements_diff").size(), 1u);
}
