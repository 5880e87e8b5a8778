/*
 * Starts the whole game in a harness and checks how its container is wired, from outside: by
 * resolving services, firing a signal and reading files in the data directory. Tests that look at
 * files first advance the game a little, so that startup and pending work can run.
 */
#include <gtest/gtest.h>

#include "Platform/Di/SignalBus.h"
#include "Platform/Storage/Files.h"
#include "Service/App/IApplicationService.h"
#include "Service/Backend/HttpService.h"
#include "Service/Backend/HttpServiceContext.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/Events/MergeSignal.h"
#include "Service/User/IUserService.h"
#include "Service/User/UserService.h"
#include "Startup/RootController.h"
#include "support/GameHarness.h"

using namespace Platform;

TEST(GameContext, FillsTheContainerAndStartsTheRootController) {
    TestSupport::GameHarness game;
    auto& container = game.Container();
    EXPECT_NE(container.Resolve<IRootController>(), nullptr);
    EXPECT_NE(container.Resolve<IApplicationService>(), nullptr);
    // Two resolves must give the same object, so that all consumers share one loaded
    // configuration.
    EXPECT_EQ(container.Resolve<RemoteConfigService>(), container.Resolve<RemoteConfigService>());
    EXPECT_NE(game.Find("RootCanvas"), nullptr);
    game.Advance(0.1);
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "PlayerPrefs.sqlite"));
}

TEST(GameContext, ReadsTheBackendAddressFromTheRemoteConfiguration) {
    TestSupport::GameHarness game({.withBackend = true});
    auto config = game.Container().Resolve<RemoteConfigService>();
    auto init = config->Init();
    // The fetch goes to the harness backend and finishes later, so frames run until it is done.
    // Result then rethrows a failure before the address is compared.
    game.RunUntil([&] { return init.IsCompleted(); });
    init.Result();
    EXPECT_EQ(config->GetString(RemoteConfigService::BaseUrl), game.backend->BaseUrl());
}

TEST(GameContext, AMergeSignalReachesTheAnalyticsFile) {
    TestSupport::GameHarness game;
    auto element = [](std::string name) {
        auto e = std::make_shared<Element>();
        e->Name = std::move(name);
        return e;
    };
    // This one signal must produce two analytics lines in a fixed order: the combination, with its
    // ingredients joined as "Water + Fire", and then the new global element.
    game.Container().Resolve<SignalBus>()->Fire(
        MergeSignal(CombinationResult::Success, element("Steam"), {element("Water"), element("Fire")}, true));
    game.Advance(0.1);
    const auto lines = Files::ReadAllText(game.DataDir() / "analytics.jsonl");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, "{\"event\":\"successful_combination\",\"parameters\":{\"elements\":\"Water + "
                      "Fire\",\"result\":\"Steam\"},"
                      "\"user_id\":\"\"}\n"
                      "{\"event\":\"new_global_element\",\"parameters\":{},\"user_id\":\"\"}\n");
}

TEST(GameContext, EachConsumerOfTheHttpClientGetsItsOwnOverOneSharedContext) {
    TestSupport::GameHarness game;
    auto& container = game.Container();
    auto first = container.Resolve<HttpService>();
    auto second = container.Resolve<HttpService>();
    // Each resolve builds a new client, while the context behind the clients is a single shared
    // object.
    EXPECT_NE(first, second);
    EXPECT_EQ(container.Resolve<HttpServiceContext>(), container.Resolve<HttpServiceContext>());
    EXPECT_EQ(container.Resolve<IUserService>(), container.Resolve<IUserService>());
    // The interface and the concrete class must lead to one instance, or two parts of the game
    // would hold separate player records.
    EXPECT_EQ(container.Resolve<IUserService>(), container.Resolve<UserService>());
}
