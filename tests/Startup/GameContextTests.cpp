#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/App/IApplicationService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Startup/GameContext.h"
#include "Startup/RootController.h"
#include "support/TempDir.h"

using namespace Platform;

TEST(GameContext, FillsTheContainerAndStartsTheRootController) {
    TestSupport::TempDir dir;
    Runtime runtime;
    AppOptions options;
    options.dataDir = dir.Path();
    GameContext game(runtime, options);
    auto& container = game.Container();
    EXPECT_NE(container.Resolve<IRootController>(), nullptr);
    EXPECT_NE(container.Resolve<IApplicationService>(), nullptr);
    EXPECT_EQ(container.Resolve<RemoteConfigService>(), container.Resolve<RemoteConfigService>());
    EXPECT_NE(runtime.GetScene().Find("RootCanvas"), nullptr);
    runtime.Advance(0.1);
    EXPECT_TRUE(std::filesystem::exists(dir / "PlayerPrefs.sqlite"));
}
