/*
 * Runs FirebaseService::Init with local app, authentication and app check objects, once with
 * everything working and once with both the dependency check and the token failing. In both cases
 * the service must end up initialized; what differs is the token it holds.
 */
#include <gtest/gtest.h>

#include "Platform/Tasks/Tasks.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Platform::Firebase;

namespace {

struct Fixture {
    // Declared first, so it exists before the service is built and is destroyed after it.
    Scheduler scheduler;
    std::shared_ptr<FirebaseApp> app = std::make_shared<FirebaseApp>();
    std::shared_ptr<Authentication> auth = std::make_shared<Authentication>();
    std::shared_ptr<AppCheck> appCheck = std::make_shared<AppCheck>();
    FirebaseService service{app, auth, appCheck};
};

} // namespace

TEST(FirebaseService, InitObtainsATokenThatFollowsRefreshesAndRunsOnce) {
    Fixture f;
    TestSupport::LogCapture log;
    f.appCheck->tokenToIssue = "first-secret";
    auto init = f.service.Init();
    ASSERT_TRUE(init.IsCompleted());
    init.Result();
    EXPECT_TRUE(f.service.IsInitialized());
    EXPECT_EQ(f.service.Token(), "first-secret");
    EXPECT_EQ(f.appCheck->Provider(), AttestationProvider::PlayIntegrity);
    EXPECT_EQ(f.auth->StateNotifications(), 1);
    f.appCheck->tokenToIssue = "second-secret";
    // Asks the app check object directly, not the service, which must learn of the new token
    // through its own subscription.
    auto refresh = f.appCheck->GetAppCheckTokenAsync(true);
    EXPECT_EQ(f.service.Token(), "second-secret");
    auto again = f.service.Init();
    EXPECT_EQ(f.appCheck->TokenChangedSubscribers(), 1u) << "a second Init does nothing";
    // Both tokens contain this word, so one search shows that neither was logged.
    EXPECT_FALSE(log.Contains("secret"));
}

TEST(FirebaseService, FailedTokenAndMissingDependenciesDoNotStopStartUp) {
    Fixture f;
    TestSupport::LogCapture log;
    f.app->dependencyStatus = DependencyStatus::UnavailableOther;
    f.appCheck->failWith = "attestation refused";
    auto init = f.service.Init();
    ASSERT_TRUE(init.IsCompleted());
    init.Result();
    EXPECT_TRUE(f.service.IsInitialized());
    // A refused token leaves an empty text, not an exception from Init.
    EXPECT_EQ(f.service.Token(), "");
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
}
