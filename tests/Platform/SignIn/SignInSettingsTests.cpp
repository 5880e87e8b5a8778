#include <gtest/gtest.h>

#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/SignIn/PlayGamesPlatform.h"
#include "Platform/SignIn/SignInSettings.h"
#include "support/LogCapture.h"

using namespace Platform;

TEST(SignInSettings, TheSettingsChooseHowTheSimulatedSignInsEnd) {
    TestSupport::LogCapture log;
    struct Case {
        const char* settings;
        SignIn::SignInStatus games;
        Facebook::DialogOutcome facebook;
        bool facebookStarts;
        const char* gamesIdentity;
    };
    const Case cases[] = {
        {"null", SignIn::SignInStatus::Success, Facebook::DialogOutcome::Succeed, true, "play-games-player"},
        {R"({"PlayGames":"cancel","Facebook":"error"})", SignIn::SignInStatus::Canceled,
         Facebook::DialogOutcome::Fail, true, "play-games-player"},
        {R"({"PlayGames":"error","Facebook":"uninitialized","PlayGamesIdentity":"taken"})",
         SignIn::SignInStatus::InternalError, Facebook::DialogOutcome::Succeed, false, "taken"},
        {R"({"PlayGames":"maybe","Facebook":"cancel"})", SignIn::SignInStatus::Success,
         Facebook::DialogOutcome::Cancel, true, "play-games-player"},
        {R"(["not an object"])", SignIn::SignInStatus::Success, Facebook::DialogOutcome::Succeed, true,
         "play-games-player"},
    };
    for (const auto& c : cases) {
        SignIn::PlayGamesPlatform games;
        Facebook::FacebookSdk facebook;
        SignIn::ApplySignInSettings(nlohmann::json::parse(c.settings), games, facebook);
        EXPECT_EQ(games.status, c.games) << c.settings;
        EXPECT_EQ(facebook.loginOutcome, c.facebook) << c.settings;
        EXPECT_EQ(facebook.initSucceeds, c.facebookStarts) << c.settings;
        EXPECT_EQ(games.serverAuthCode, c.gamesIdentity) << c.settings;
    }
    EXPECT_TRUE(log.Contains("unknown PlayGames outcome 'maybe'"));
}
