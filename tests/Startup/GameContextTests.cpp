#include <gtest/gtest.h>

#include "Service/App/IApplicationService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Startup/RootController.h"
#include "support/GameHarness.h"

using namespace Platform;

TEST(GameContext, FillsTheContainerAndStartsTheRootController) {
    TestSupport::GameHarness game;
    auto& container = game.Container();
    EXPECT_NE(container.Resolve<IRootController>(), nullptr);
    EXPECT_NE(container.Resolve<IApplicationService>(), nullptr);
    EXPECT_EQ(container.Resolve<RemoteConfigService>(), container.Resolve<RemoteConfigService>());
    EXPECT_NE(game.Find("RootCanvas"), nullptr);
    game.Advance(0.1);
    EXPECT_TRUE(std::filesystem::exists(game.DataDir() / "PlayerPrefs.sqlite"));
}

TEST(GameContext, ReadsTheBackendAddressFromTheRemoteConfiguration) {
    TestSupport::GameHarness game({.withBackend = true});
    auto config = game.Container().Resolve<RemoteConfigService>();
    auto init = config->Init();
    game.RunUntil([&] { return init.IsCompleted(); });
    init.Result();
    EXPECT_EQ(config->GetString(RemoteConfigService::BaseUrl), game.backend->BaseUrl());
}
