/*
 * Checks that GameHarness runs the game's own installers with chosen parts replaced, and that a
 * restart keeps the data folder. The first test swaps the controller mapper for one with a single
 * counting screen; the second writes a file and a preference, then finds both again after Restart.
 */
#include <gtest/gtest.h>

#include "Platform/Storage/PlayerPrefs.h"
#include "Startup/ControllerMapper.h"
#include "support/GameHarness.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

// A screen of the test's own: it shows that the root controller ran it first.
struct ScriptedScreen : IController {
    int* runs;
    explicit ScriptedScreen(int* r) : runs(r) {}
    Task<> Run(std::any) override {
        ++*runs;
        return CompletedTask();
    }
    Task<> Stop() override { return CompletedTask(); }
    void Dispose() override {}
};

} // namespace

TEST(TestComposition, AGameStartsAtTheScreenATestNamesWithTheRealInstallers) {
    int runs = 0;
    GameHarness::Options options;
    options.startAt = ControllerMap::ExtraMode;
    options.bindings = [&runs](DiContainer& c) {
        c.Rebind<ControllerMapper>()
            .FromFactory([&runs](DiContainer& container) {
                // ExtraMode is the only screen mapped, so the count reaches 1 only if `startAt`
                // took effect; the start screen would have no entry here.
                return std::make_shared<ControllerMapper>(
                    container, std::map<ControllerMap, ControllerMapper::Resolver>{
                                   {ControllerMap::ExtraMode, [&runs](DiContainer&) {
                                        return std::make_shared<ScriptedScreen>(&runs);
                                    }}});
            })
            .AsSingle();
    };
    GameHarness game(options);
    game.Step();
    EXPECT_EQ(runs, 1) << game.Dump();
    EXPECT_NE(game.Find("RootCanvas"), nullptr) << "the rest of the composition is the real one";
}

TEST(TestComposition, FilesPutInBeforeTheBuildAndPreferencesSurviveASecondRun) {
    GameHarness::Options options;
    options.files = {{"notes/first.txt", "kept"}};
    GameHarness game(options);
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "notes" / "first.txt"));
    game.Container().Resolve<PlayerPrefs>()->SetInt("Visits", 1);

    // Restart destroys the game and builds a new one, so PlayerPrefs is resolved again below from
    // the new container.
    game.Restart(); // the player comes back
    game.Step();
    // The default is 0, so a 1 can only come from what the first run stored.
    EXPECT_EQ(game.Container().Resolve<PlayerPrefs>()->GetInt("Visits", 0), 1);
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "notes" / "first.txt"));
    EXPECT_NE(game.Find("RootCanvas/Content/StartGameUIView"), nullptr) << game.Dump();
}
