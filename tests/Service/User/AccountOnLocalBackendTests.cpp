/*
 * Plays the game's first start and sign-in through its real popups, with a local backend
 * answering, and checks what is left of the account afterwards. The order is fixed: registration,
 * then the privacy policy, then loading until the start screen invites a tap. The tests wait for
 * each popup by its scene path and give it half a second before tapping or checking. They cover a
 * guest who returns, an acceptance that can't be stored and a sign-in through a provider.
 */
#include <gtest/gtest.h>

#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/UI/Text.h"
#include "Service/User/UserService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

constexpr const char* Registration = "RootCanvas/Popups/RegistrationPopup";
constexpr const char* Privacy = "RootCanvas/Popups/PrivacyPolicyPopup";

// Judged by the text on the start screen, so a changed wording would make the waits on it time
// out.
bool Loaded(GameHarness& game) {
    return game.Container().Resolve<StartGameUIView>()->progressText->text == "Tap to continue";
}

} // namespace

// The whole program on the manual clock against the local backend, started twice on one data folder.
TEST(AccountOnLocalBackend, AFirstStartSignsAGuestInAndTheNextStartGoesStraightThrough) {
    TestSupport::LogCapture log;
    TestSupport::TempDir installation;
    // Declared outside both runs, so the backend and the player it stored outlive the first game.
    GameHarness server({.withBackend = true}); // its backend serves both starts
    const GameHarness::Options options{.sharedBackend = server.backend.get(),
                                       .dataDir = installation.Path() / "data"};
    std::string playerId;
    {
        // The inner scope destroys the first game before the second is made. What carries over is
        // the data folder and the shared backend.
        GameHarness game(options);
        ASSERT_TRUE(game.RunUntil([&] { return game.Find(Registration) != nullptr; }));
        EXPECT_FALSE(Loaded(game));
        game.Advance(0.5);
        game.Tap(*game.Find(std::string(Registration) + "/Panel/AnonymousSignUpButton"));

        ASSERT_TRUE(game.RunUntil([&] { return game.Find(Privacy) != nullptr; }));
        game.Advance(0.5);
        EXPECT_EQ(game.Find(Registration), nullptr) << "the registration popup closed after the sign-in";
        auto account = game.Container().Resolve<UserService>();
        // Kept outside the scope to compare with the player of the second start.
        playerId = account->GetUserId();
        ASSERT_FALSE(playerId.empty());
        EXPECT_TRUE(account->IsFirstLaunch());
        EXPECT_TRUE(account->IsAnonymous());
        EXPECT_EQ(game.Container().Resolve<Firebase::Analytics>()->UserId(), "")
            << "set after the acceptance";
        game.Tap(*game.Find(std::string(Privacy) + "/Panel/AcceptButton"));

        ASSERT_TRUE(game.RunUntil([&] { return Loaded(game); }, 60));
        EXPECT_EQ(game.Find(Privacy), nullptr);
        const auto user = account->GetUser(false).Result();
        EXPECT_EQ(user->Id, playerId) << "the record fetched from the backend is cached";
        ASSERT_TRUE(user->UserData);
        EXPECT_NE(user->UserData->TermsOfServiceAcceptDate, DateTime::MinValue());
        EXPECT_EQ(game.Container().Resolve<Firebase::Analytics>()->UserId(), playerId);
        EXPECT_FALSE(log.Contains("Loading step User failed"));
        // This one asks the backend, so frames have to run before its result can be read.
        auto publicData = account->GetUserData(playerId);
        ASSERT_TRUE(game.RunUntil([&] { return publicData.IsCompleted(); }, 10));
        EXPECT_TRUE(publicData.Result().first.has_value()) << "a player's public data, as others see it";
    }
    {
        GameHarness game(options);
        // Nothing is tapped in this run: loading completes by itself because both the sign-in and
        // the acceptance are remembered.
        ASSERT_TRUE(game.RunUntil([&] { return Loaded(game); }, 60));
        auto account = game.Container().Resolve<UserService>();
        EXPECT_EQ(account->GetUserId(), playerId) << "the same player, still signed in";
        EXPECT_FALSE(account->IsFirstLaunch());
        EXPECT_NE(account->GetUser(false).Result()->UserData->TermsOfServiceAcceptDate, DateTime::MinValue());
        EXPECT_EQ(game.Find(Registration), nullptr);
        EXPECT_EQ(game.Find(Privacy), nullptr);
    }
}

TEST(AccountOnLocalBackend, AnAcceptanceTheBackendDidNotStoreShowsAnErrorAndAsksAgain) {
    TestSupport::LogCapture log;
    GameHarness game({.withBackend = true});
    // Plays on one frame at a time, for at most 1800 frames, and stops as soon as the privacy
    // popup exists so that PlayAsGuest doesn't go on to accept it.
    for (int frame = 0; frame < 60 * 30 && !game.Find(Privacy); ++frame)
        game.PlayAsGuest();
    ASSERT_NE(game.Find(Privacy), nullptr);
    game.Advance(0.5);
    // Stopped after the sign-in and before the acceptance, so the acceptance is the request that
    // fails.
    game.backend->Stop();
    game.Tap(*game.Find(std::string(Privacy) + "/Panel/AcceptButton"));
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains("Non-fatal exception"); }, 20));
    // Time for a popup that was wrongly closing to disappear, and for the toast to show.
    game.Advance(1);
    EXPECT_NE(game.Find(Privacy), nullptr) << "the popup stays open";
    EXPECT_NE(game.Find("RootCanvas/Notifications/ErrorNotification"), nullptr)
        << "and the error toast shows";
    EXPECT_FALSE(Loaded(game));
}

// A first start signed in with a provider: the new player is made before its profile changes, so
// nothing is reported and the record is no guest's.
TEST(AccountOnLocalBackend, AFirstSignInWithAProviderMakesThePlayerBeforeChangingIt) {
    TestSupport::LogCapture log;
    GameHarness game({.withBackend = true});
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(Registration) != nullptr; }));
    game.Advance(0.5);
    game.Tap(*game.Find(std::string(Registration) + "/Panel/GoogleGamesSignUpButton"));
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(Privacy) != nullptr; }, 10));
    game.Advance(0.5);
    game.Tap(*game.Find(std::string(Privacy) + "/Panel/AcceptButton"));
    ASSERT_TRUE(game.RunUntil([&] { return Loaded(game); }, 60));
    // Changing a profile before the player exists would be answered with user_not_found, so both
    // the reports and the log are checked for traces of it.
    EXPECT_TRUE(game.game->Platform().crashlytics->Exceptions().empty());
    EXPECT_FALSE(log.Contains("user_not_found"));
    auto account = game.Container().Resolve<UserService>();
    EXPECT_FALSE(account->IsAnonymous());
}
