#include <gtest/gtest.h>

#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/UI/Text.h"
#include "Service/Config/CommonConfigService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

using namespace Platform;

// The whole program against the local backend: the start screen runs the loading steps that exist
// (signing a guest in), reads the common configuration and waits for the tap.
TEST(StartScreenOnLocalBackend, LoadsAndWaitsForTheTap) {
    TestSupport::LogCapture log;
    TestSupport::GameHarness game({.withBackend = true});
    auto view = game.Container().Resolve<StartGameUIView>();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> texts;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        const auto& text = view->progressText->text;
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        if (text == "Tap to continue") break;
        game.PlayAsGuest();
    }
    ASSERT_EQ(view->progressText->text, "Tap to continue");
    const std::vector<std::string> firstSteps = {"Loading: Sounds", "Loading: Auth", "Loading: Config",
                                                 "Loading: Internet", "Loading: User"};
    ASSERT_GE(texts.size(), firstSteps.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 1 + firstSteps.size()), firstSteps);
    EXPECT_EQ(view->progressValue->text, "100");
    EXPECT_TRUE(game.Container().Resolve<CommonConfigService>()->GlobalStats().has_value());
    EXPECT_FALSE(log.Contains("Loading step User failed"));
}

// A player who quits while the steps still load: the loading ends with the game, quietly.
TEST(StartScreenOnLocalBackend, QuittingWhileLoadingEndsTheStepQuietly) {
    TestSupport::LogCapture log;
    {
        TestSupport::GameHarness game({.withBackend = true});
        game.Advance(0.3);
        ASSERT_NE(game.Container().Resolve<StartGameUIView>()->progressText->text, "Tap to continue");
    }
    EXPECT_FALSE(log.Contains("failed (attempt"));
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}
