/*
 * Runs the Firebase classes against local state, with no server involved. Remote Config reads its
 * values from a JSON file, Authentication keeps accounts in one, and Analytics and Crashlytics
 * append JSON lines that the tests read back. The tasks are expected to be complete when the call
 * returns, so nothing is pumped, and an error surfaces when Result is called, not at the call
 * itself. Tests about persistence build a second object on the same path, so what it knows must
 * have come from the file.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/AppCheck.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Tasks/Tasks.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Platform;
using namespace Platform::Firebase;

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// For tasks that must already be finished. A task that failed also counts as completed, and its
// exception then leaves through Result and fails the test.
template <class T> T Done(Task<T> task) {
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

} // namespace

TEST(RemoteConfig, DefaultsFetchActivateAndTypedValues) {
    TestSupport::TempDir dir;
    const auto file = dir / "config.json";
    // The number 4294967297 is 2^32 + 1, so reading it through 32 bits would give 1. The two popup
    // values differ in kind: one is a JSON object, the other a string that holds JSON.
    WriteFile(file, R"({"BaseUrl":"http://127.0.0.1:1/","show_tutorial":true,"big":4294967297,
                        "informative_popup_a":{"x":1},"informative_popup_b":"{}"})");
    RemoteConfig config(file);
    // Defaults count at once, without a fetch or an activation.
    Done(config.SetDefaultsAsync(
        {{"BaseUrl", "https://default/"}, {"splash_screen_tooltip_duration", "4000"}}));
    EXPECT_EQ(config.GetValue("BaseUrl").StringValue, "https://default/");
    EXPECT_EQ(config.GetValue("BaseUrl").Source, ValueSource::DefaultValue);
    Done(config.FetchAsync());
    EXPECT_EQ(config.GetValue("BaseUrl").StringValue, "https://default/")
        << "fetched values wait for Activate";
    EXPECT_TRUE(Done(config.ActivateAsync()));
    EXPECT_EQ(config.GetValue("BaseUrl").StringValue, "http://127.0.0.1:1/");
    EXPECT_TRUE(config.GetValue("show_tutorial").BooleanValue());
    EXPECT_EQ(config.GetValue("big").LongValue(), 4294967297);
    // An object value comes back as its compact JSON text, so callers can parse it just as they
    // would a string value.
    EXPECT_EQ(config.GetValue("informative_popup_a").StringValue, R"({"x":1})");
    // The file has no such key, so the default still answers after activation, and its text "4000"
    // is converted to a number.
    EXPECT_EQ(config.GetValue("splash_screen_tooltip_duration").LongValue(), 4000);
    // With neither a fetched value nor a default, the lookup still returns a value, and its source
    // tells the caller that nothing was configured.
    EXPECT_EQ(config.GetValue("missing").Source, ValueSource::StaticValue);
    EXPECT_EQ(config.GetKeysByPrefix("informative_popup"),
              (std::vector<std::string>{"informative_popup_a", "informative_popup_b"}));
}

TEST(RemoteConfig, MalformedFileFailsTheFetchAndKeepsValues) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    const auto file = dir / "config.json";
    WriteFile(file, R"({"k":"one"})");
    RemoteConfig config(file);
    Done(config.FetchAsync());
    Done(config.ActivateAsync());
    // The text breaks off inside the literal and the object is never closed, so it cannot be
    // parsed.
    WriteFile(file, R"({"k": tru)");
    auto fetch = config.FetchAsync();
    EXPECT_THROW(fetch.Result(), std::runtime_error);
    // The failed fetch left nothing new to activate, hence false, and the active value stays
    // "one".
    EXPECT_FALSE(Done(config.ActivateAsync()));
    EXPECT_EQ(config.GetValue("k").StringValue, "one");
    WriteFile(file, R"({"k":"two"})");
    Done(config.FetchAsync());
    Done(config.ActivateAsync());
    EXPECT_EQ(config.GetValue("k").StringValue, "two") << "each fetch reads the file again";
}

TEST(Authentication, SignedInUserPersistsAcrossRuns) {
    TestSupport::TempDir dir;
    std::string uid;
    {
        // The inner block destroys this object before the next one opens the same file, as a
        // restart of the program would.
        Authentication auth(dir / "auth.json");
        EXPECT_FALSE(auth.CurrentUser());
        uid = Done(auth.SignInAnonymouslyAsync()).UserId;
        EXPECT_EQ(uid.size(), 28u);
    }
    Authentication again(dir / "auth.json");
    ASSERT_TRUE(again.CurrentUser());
    EXPECT_EQ(again.CurrentUser()->UserId, uid);
    EXPECT_TRUE(again.CurrentUser()->IsAnonymous);
    int calls = 0;
    // Adding the handler calls it once with the state as it is, giving 1, and SignOut brings the
    // count to 2.
    again.AddStateChanged([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "the first state notification comes at once";
    again.SignOut();
    EXPECT_EQ(calls, 2);
    // The object named again is still alive here, so the sign-out must reach the file when it
    // happens, not at destruction.
    EXPECT_FALSE(Authentication(dir / "auth.json").CurrentUser());
}

TEST(Authentication, ACredentialSignInFindsItsAccountAgainInTheNextRun) {
    TestSupport::TempDir dir;
    std::string uid;
    {
        Authentication auth(dir / "auth.json");
        uid = Done(auth.SignInWithCredentialAsync(FacebookAuthProvider::GetCredential("fb-token"))).UserId;
        // Signing out first means the next run cannot simply find a current user. It has to match
        // the credential to the stored account.
        auth.SignOut();
    }
    Authentication again(dir / "auth.json");
    EXPECT_EQ(Done(again.SignInWithCredentialAsync(FacebookAuthProvider::GetCredential("fb-token"))).UserId,
              uid);
}

TEST(Authentication, LinkUnlinkAndConflicts) {
    Authentication auth;
    // The key is the provider id, a colon and the token of the credential used below.
    auth.displayNames["facebook.com:fb-token"] = "Ada";
    const auto anonymous = Done(auth.SignInAnonymouslyAsync());
    // Linking upgrades the anonymous account in place: the user id stays, so whatever is stored
    // under it remains reachable, while the account stops being anonymous and gains the provider.
    const auto linked = Done(auth.LinkWithCredentialAsync(FacebookAuthProvider::GetCredential("fb-token")));
    EXPECT_EQ(linked.UserId, anonymous.UserId);
    EXPECT_FALSE(linked.IsAnonymous);
    EXPECT_EQ(linked.DisplayName, "Ada");
    EXPECT_EQ(linked.ProviderIds, std::vector<std::string>{"facebook.com"});

    auth.SignOut();
    const auto other = Done(auth.SignInWithCredentialAsync(PlayGamesAuthProvider::GetCredential("code")));
    EXPECT_NE(other.UserId, anonymous.UserId);
    // This Facebook identity already belongs to the first account. The link must fail and leave
    // the second user signed in, neither merging the accounts nor switching between them.
    auto conflict = auth.LinkWithCredentialAsync(FacebookAuthProvider::GetCredential("fb-token"));
    EXPECT_THROW(conflict.Result(), std::runtime_error);
    EXPECT_EQ(auth.CurrentUser()->UserId, other.UserId);

    auth.SignOut();
    EXPECT_EQ(Done(auth.SignInWithCredentialAsync(FacebookAuthProvider::GetCredential("fb-token"))).UserId,
              anonymous.UserId)
        << "signing in with a linked identity returns its account";
    // Facebook was the account's one provider, so the list is empty afterwards, and a second
    // unlink finds nothing to remove and fails.
    EXPECT_TRUE(Done(auth.UnlinkAsync("facebook.com")).ProviderIds.empty());
    auto unlinkAgain = auth.UnlinkAsync("facebook.com");
    EXPECT_THROW(unlinkAgain.Result(), std::runtime_error);
    Done(auth.DeleteUserAsync());
    EXPECT_FALSE(auth.CurrentUser());
    // A text in failWith makes the sign-in return a failed task, which lets callers exercise their
    // error path.
    auth.failWith = "network";
    auto failing = auth.SignInAnonymouslyAsync();
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST(AppCheck, IssuesTokensToSubscribersWithoutLoggingThem) {
    TestSupport::LogCapture log;
    AppCheck appCheck;
    std::vector<std::string> seen;
    appCheck.AddTokenChanged([&](const std::string& token) { seen.push_back(token); });
    // No provider is set yet, so the request fails. The later check that seen holds exactly one
    // token also shows that this failure notified nobody.
    auto noProvider = appCheck.GetAppCheckTokenAsync(true);
    EXPECT_THROW(noProvider.Result(), std::runtime_error);
    appCheck.SetAttestationProvider(AttestationProvider::PlayIntegrity);
    appCheck.tokenToIssue = "secret-token";
    EXPECT_EQ(Done(appCheck.GetAppCheckTokenAsync(true)), "secret-token");
    EXPECT_EQ(seen, std::vector<std::string>{"secret-token"});
    // The capture was started before the first request, so it covers both the failed and the
    // successful one.
    EXPECT_FALSE(log.Contains("secret-token"));
}

TEST(Analytics, EventsAreKeptAndWrittenAsJsonLines) {
    TestSupport::TempDir dir;
    Analytics analytics(dir / "analytics.jsonl");
    analytics.SetUserId("u1");
    // An empty parameter value is written as null, while an event logged without parameters gets
    // an empty object. The user id set above appears on both lines.
    analytics.LogEvent("empty_combination", {{"elements", std::string("Water + Fire")}, {"result", {}}});
    analytics.LogEvent("new_global_element");
    ASSERT_EQ(analytics.Events().size(), 2u);
    // The file is read while analytics still exists, so each line has to be written out by
    // LogEvent itself and not held back until destruction.
    std::ifstream in(dir / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(
        first,
        R"({"event":"empty_combination","parameters":{"elements":"Water + Fire","result":null},"user_id":"u1"})");
    EXPECT_EQ(second, R"({"event":"new_global_element","parameters":{},"user_id":"u1"})");
}

// The report names an exception's type as the source writes it.
TEST(Crashlytics, ReportsNameTheExceptionTypeReadably) {
    TestSupport::TempDir dir;
    {
        TestSupport::LogCapture log;
        Crashlytics crashlytics(dir / "crashlytics.jsonl");
        // One report is given the exception itself, the other an exception_ptr, which does not
        // reveal its type until it is rethrown. Both must give the source name; on GCC and Clang,
        // typeid alone would give a mangled one such as St13runtime_error.
        crashlytics.RecordException(std::runtime_error("the disk is full"));
        crashlytics.RecordException(std::make_exception_ptr(std::out_of_range("slot 12")));
    }
    std::ifstream in(dir / "crashlytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"exception":"std::runtime_error","message":"the disk is full"})");
    EXPECT_EQ(second, R"({"exception":"std::out_of_range","message":"slot 12"})");
}
