#include <algorithm>
#include <gtest/gtest.h>

#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/ElementService.h"
#include "support/FakeUserService.h"
#include "support/GameHarness.h"

using namespace Platform;

namespace {

constexpr const char* PlayerId = "catalogue-player";

// The account service is bound elsewhere; until it is, the test stands in for who is signed in.
std::function<void(DiContainer&)> SignedInAs(std::string id) {
    return [id](DiContainer& c) {
        if (c.HasBinding<IUserService>()) return;
        auto user = std::make_shared<TestSupport::FakeUserService>();
        user->userId = id;
        c.Bind<IUserService>().FromInstance(user);
    };
}

// Runs the start screen to "Tap to continue", keeping every step text shown on the way.
std::vector<std::string> Load(TestSupport::GameHarness& game) {
    auto view = game.Container().Resolve<StartGameUIView>();
    std::vector<std::string> texts;
    EXPECT_TRUE(game.RunUntil(
        [&] {
            const auto& text = view->progressText->text;
            if (texts.empty() || texts.back() != text) texts.push_back(text);
            return text == "Tap to continue";
        },
        120));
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
    TestSupport::GameHarness first({.withBackend = true, .bindings = SignedInAs(PlayerId)});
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

    TestSupport::GameHarness next(
        {.sharedBackend = first.backend.get(), .dataDir = first.DataDir(), .bindings = SignedInAs(PlayerId)});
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
