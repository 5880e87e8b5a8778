/*
 * Drives the account service through Facebook, Google Play Games and OAuth logins against faked
 * SDKs, Firebase and backend. StartedAccount signs a player in, queues backend answers and
 * finishes Init, so a test only sets the outcome of the fake, calls a login and reads what the
 * fakes recorded. A login that gets through ends in a "/modify" request, while a refused one
 * returns false. The argument of each login call chooses between linking the identity to the
 * current user (true) and signing in with it (false). The last test checks the redaction of error
 * texts.
 */
#include <gtest/gtest.h>

#include "Platform/Crypto/Nonce.h"
#include "Platform/Log/Log.h"
#include "Service/User/AccountErrors.h"
#include "Service/User/Providers/Facebook/FacebookAuthProvider.h"
#include "Service/User/Providers/GooglePlayGames/GooglePlayGamesAuthProvider.h"
#include "Service/User/Providers/OAuth2/OAuth2Provider.h"
#include "support/AccountTestScene.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::AccountTestScene;
using TestSupport::PlayerAnswer;

namespace {

// A started account whose backend answers every request with the player's record.
struct StartedAccount : AccountTestScene {
    StartedAccount() {
        // The sign-in comes first because the answers queued below carry the player's id.
        playerId = SignIn();
        // Ten answers cover the fetch made by Init and leave enough for the modification a later
        // login sends. A request that finds the queue empty stays open until a test answers it.
        for (int i = 0; i < 10; ++i)
            transport->Queue(PlayerAnswer(playerId));
        service->Init().Result();
    }
    int Modifications() const { return transport->CountTo("/modify"); }
    std::string playerId;
};

} // namespace

TEST(SignInProviders, AFacebookLoginDismissedByThePlayerIsFalseWithoutFirebaseOrBackend) {
    TestSupport::LogCapture log;
    // The logger is reached through a static call, so its level outlives this test and is put back
    // further down. The checks in between are EXPECT and not ASSERT, because an ASSERT would
    // return early and skip the restoring.
    const auto level = Log::Logger()->level();
    Log::Logger()->set_level(spdlog::level::debug);
    StartedAccount account;
    account.facebook->loginOutcome = Facebook::DialogOutcome::Cancel;
    // Signing in may already have raised notifications, so the count is compared with this
    // baseline and not with zero.
    const auto before = account.auth->StateNotifications();
    EXPECT_FALSE(account.service->LoginInWithFacebook(false).Result());
    EXPECT_TRUE(log.Contains(FacebookAuthProvider::UserCancelledLogin));
    Log::Logger()->set_level(level);
    EXPECT_EQ(account.auth->StateNotifications(), before) << "no Firebase call";
    EXPECT_EQ(account.Modifications(), 0);
    EXPECT_EQ(account.facebook->LoginRequests().back(),
              (std::vector<std::string>{"public_profile", "email"}));
}

TEST(SignInProviders, AGamesSignInThatDoesNotSucceedIsFalseWithoutACrashReport) {
    // A cancellation and an internal error must end the same way. Each status gets a new account,
    // so the recorded exceptions and requests start empty.
    for (const auto status : {SignIn::SignInStatus::Canceled, SignIn::SignInStatus::InternalError}) {
        StartedAccount account;
        account.playGames->status = status;
        EXPECT_FALSE(account.service->LoginInWithGooglePlayGames(false).Result());
        EXPECT_TRUE(account.crashlytics->Exceptions().empty());
        EXPECT_TRUE(account.playGames->ServerSideAccessRequests().empty());
    }
}

TEST(SignInProviders, ASignInSendsAnonymousFalseAndTheDisplayNameOnlyWhenThereIsOne) {
    struct Case {
        const char* name;
        std::string displayName;
        Json::Value expectedName;
    };
    // The expected name is a JSON value: "Ada" is sent as a string, while an empty display name
    // must arrive as null and not as "".
    const Case cases[] = {{"with a name", "Ada", "Ada"}, {"without a name", "", nullptr}};
    for (const auto& c : cases) {
        StartedAccount account;
        // The fake looks display names up by provider id, a colon and the credential, here the
        // server auth code. The entry must exist before the login.
        if (!c.displayName.empty())
            account.auth
                ->displayNames[std::string("playgames.google.com:") + account.playGames->serverAuthCode] =
                c.displayName;
        EXPECT_TRUE(account.service->LoginInWithGooglePlayGames(false).Result()) << c.name;
        EXPECT_EQ(account.playGames->ServerSideAccessRequests(), std::vector<bool>{true})
            << "a forced refresh";
        // This stops the case unless exactly one modification was sent, since the next line takes
        // the last request for it.
        ASSERT_EQ(account.Modifications(), 1) << c.name;
        const auto body = Json::Parse(account.transport->sent.back().body);
        EXPECT_EQ((*body)["user_data"]["anonymous"], false) << c.name;
        EXPECT_EQ((*body)["user_data"]["name"], c.expectedName) << c.name;
        EXPECT_TRUE((*body)["revenue_data"].is_null()) << c.name;
        EXPECT_FALSE(account.service->IsAnonymous()) << c.name;
    }
}

TEST(SignInProviders, LinkingAnIdentityOfAnotherAccountIsFalseWithOneReportAndKeepsTheAccount) {
    StartedAccount account;
    // The Facebook identity belongs to another account made earlier on this device.
    account.auth->SignInWithCredentialAsync({"facebook.com", account.facebook->accessToken, {}}).Result();
    account.auth->SignOut();
    account.auth->SignInAnonymouslyAsync().Result();
    // Read after the anonymous sign-in, because the player from StartedAccount is no longer the
    // current one.
    const auto current = account.auth->CurrentUser()->UserId;
    // With the provider off, the false below would not prove that the link was refused.
    ASSERT_TRUE(account.facebook->IsInitialized());
    EXPECT_FALSE(account.service->LoginInWithFacebook(true).Result());
    ASSERT_EQ(account.crashlytics->Exceptions().size(), 1u);
    EXPECT_EQ(account.crashlytics->Exceptions()[0],
              "This credential is already associated with a different user account.");
    EXPECT_EQ(account.auth->CurrentUser()->UserId, current);
    EXPECT_EQ(account.Modifications(), 0);
    EXPECT_EQ(account.service->LastSignInFailure(), Firebase::AuthError::CredentialAlreadyInUse);

    // The three refusals run on one account to show that each attempt replaces the stored failure:
    // CredentialAlreadyInUse, then Failure for an unmatched error, then nullopt.
    account.auth->failWith = "A network error (such as timeout) has occurred.";
    EXPECT_FALSE(account.service->LoginInWithGooglePlayGames(true).Result());
    EXPECT_EQ(account.service->LastSignInFailure(), Firebase::AuthError::Failure) << "any other failure";
    account.auth->failWith.reset();
    account.playGames->status = SignIn::SignInStatus::Canceled;
    EXPECT_FALSE(account.service->LoginInWithGooglePlayGames(true).Result());
    EXPECT_EQ(account.service->LastSignInFailure(), std::nullopt) << "the player refused";
}

TEST(SignInProviders, TheOAuthSignInAsksForEmailThenNameWithAFreshNonceEachTime) {
    StartedAccount account;
    // One call links and the other signs in, so both ways must build the same kind of request.
    EXPECT_TRUE(account.service->LoginInWithApple(true).Result());
    EXPECT_TRUE(account.service->LoginInWithApple(false).Result());
    const auto& requests = account.auth->ProviderRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.ProviderId, OAuth2Provider::AppleProviderId);
        EXPECT_EQ(request.Scopes, (std::vector<std::string>{"email", "name"}));
        // The request parameters carry only the SHA-256 hex of the nonce, and the raw value
        // travels beside it in RawNonce. The two must belong together.
        EXPECT_EQ(request.CustomParameters.at("nonce"), Crypto::Sha256Hex(request.RawNonce));
        EXPECT_EQ(request.RawNonce.size(), 64u);
    }
    EXPECT_NE(requests[0].RawNonce, requests[1].RawNonce);
}

TEST(SignInProviders, AFacebookSdkThatDoesNotStartLeavesTheProviderOff) {
    // The plain scene is used because StartedAccount would run Init before initSucceeds could be
    // set to false.
    AccountTestScene account;
    account.SignIn();
    account.facebook->initSucceeds = false;
    account.transport->Queue(PlayerAnswer(account.auth->CurrentUser()->UserId));
    account.service->Init().Result();
    EXPECT_FALSE(account.service->Facebook()->IsInit);
    EXPECT_EQ(account.crashlytics->LogLines(),
              std::vector<std::string>{FacebookAuthProvider::FailedToInitialize});
}

TEST(AccountErrors, RedactsAddressesAndTokens) {
    struct Case {
        const char* text;
        const char* redacted;
    };
    // The first address has a plus tag and a two-part domain, and all of it must go. The second
    // text has a dotted token that is replaced as one piece, and the third must pass unchanged.
    const Case cases[] = {
        {"An account already exists with ada.lovelace+x@example.co.uk",
         "An account already exists with <email>"},
        {"Invalid id token eyJhbGciOiJSUzI1NiIsImtpZCI6IjEyMyJ9.eyJzdWIiOiIxIn0 for user",
         "Invalid id token <token> for user"},
        {"No user is signed in", "No user is signed in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountErrors::Redact(c.text), c.redacted);
}
