/*
 * Checks how the user service fetches, caches, announces and modifies the player's record, and how
 * Init and account deletion behave. Tests script the fake transport in two ways: an answer queued
 * beforehand completes a request at once, while a request without one is held until Answer is
 * called with its index, which lets a test choose the order of arrival. UpdateLog listens to
 * OnUserUpdated, so a test can tell a record that was applied from one that was dropped. Work that
 * needs time or a popup is driven by running the scene.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Button.h"
#include "Service/Backend/Dto/UserDto.h"
#include "support/AccountTestScene.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::AccountTestScene;
using TestSupport::PlayerAnswer;

namespace {

// Counts the records the account announces, in order.
struct UpdateLog {
    // The handler captures this, so the log must not be copied or moved while subscribed. It sees
    // only updates raised after its construction, and tests create it late to leave out their own
    // setup.
    explicit UpdateLog(IUserService& service) {
        subscription = service.OnUserUpdated.Subscribe(
            [this](std::shared_ptr<const User> user) { energies.push_back(user->UserEnergy.CurrentEnergy); });
    }
    std::vector<int> energies;
    // Declared after energies, so it is destroyed first, while the vector the handler writes to
    // still exists.
    Platform::Subscription subscription;
};

} // namespace

TEST(UserService, GetUserAnswersFromTheCacheUnlessForcedAndAForcedFetchAlwaysAnnounces) {
    AccountTestScene account;
    const auto id = account.SignIn();
    UpdateLog updates(*account.service);
    account.transport->Queue(PlayerAnswer(id, 40));
    account.transport->Queue(PlayerAnswer(id, 40));

    auto first = account.service->GetUser(false);
    // The queued answer completes the fetch inside the call, so no frames have to run.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result()->UserEnergy.CurrentEnergy, 40);
    EXPECT_EQ(account.transport->sent.back().url, std::string(AccountTestScene::BaseUrl) + "user/" + id);
    auto cached = account.service->GetUser(false);
    EXPECT_EQ(account.transport->sent.size(), 1u) << "a cached record makes no request";
    EXPECT_EQ(updates.energies, std::vector<int>{40}) << "and raises no event";
    auto forced = account.service->GetUser(true);
    EXPECT_EQ(account.transport->sent.size(), 2u);
    EXPECT_EQ(updates.energies, (std::vector<int>{40, 40})) << "an unchanged record is announced again";
    // The pointers differ although both records hold 40: a forced fetch puts a new object in place
    // of the old one.
    EXPECT_NE(forced.Result(), cached.Result());
}

TEST(UserService, OverlappingFetchesSendTwoRequestsAndAnAnswerOlderThanTheHeldRecordIsDropped) {
    struct Case {
        const char* name;
        std::vector<std::size_t> answerOrder; // which held fetch answers first
        std::vector<int> announced;
        int firstCallerGets;
    };
    const Case cases[] = {
        {"in order: both are applied", {0, 1}, {10, 20}, 10},
        {"the later request answers first: the earlier answer is dropped", {1, 0}, {20}, 20},
    };
    for (const auto& c : cases) {
        AccountTestScene account;
        const auto id = account.SignIn();
        UpdateLog updates(*account.service);
        // Nothing is queued, so both requests stay open and can be answered in either order.
        auto a = account.service->GetUser(true);
        auto b = account.service->GetUser(true);
        ASSERT_EQ(account.transport->held.size(), 2u) << c.name;
        const int energies[] = {10, 20};
        // The index is the position of the request in the order of sending, and answering one does
        // not shift the others. With {1, 0} the second request stores 20 first, then the 10 of the
        // first request arrives and is dropped, so the first caller gets 20 as well.
        for (auto index : c.answerOrder)
            account.transport->Answer(index, PlayerAnswer(id, energies[index]));
        EXPECT_EQ(updates.energies, c.announced) << c.name;
        EXPECT_EQ(a.Result()->UserEnergy.CurrentEnergy, c.firstCallerGets) << c.name;
        EXPECT_EQ(b.Result()->UserEnergy.CurrentEnergy, 20) << c.name;
        EXPECT_EQ(account.service->GetUser(false).Result()->UserEnergy.CurrentEnergy, 20) << c.name;
    }
}

TEST(UserService, ASlowFetchArrivingAfterACombinationsAnswerIsDropped) {
    AccountTestScene account;
    const auto id = account.SignIn();
    account.transport->Queue(PlayerAnswer(id, 100));
    // Init uses up the only queued answer, which leaves the fetch started by the resume open.
    account.service->Init().Result();
    account.application->OnApplicationEvent(ApplicationEvent::Resume);
    ASSERT_EQ(account.transport->held.size(), 1u) << "resume fetches the record";
    account.service->UpdateUser(TestSupport::MakePlayer(id, 98)); // the merge answer
    // This fetch began before the update to 98, so its 100 is out of date when it arrives and must
    // not give the spent energy back.
    account.transport->Answer(0, PlayerAnswer(id, 100));
    EXPECT_EQ(account.service->GetUser(false).Result()->UserEnergy.CurrentEnergy, 98);
}

TEST(UserService, ARecordThatDoesNotConvertChangesNothing) {
    AccountTestScene account;
    const auto id = account.SignIn();
    account.transport->Queue(PlayerAnswer(id, 70));
    account.service->GetUser(false).Result();
    UpdateLog updates(*account.service);
    auto broken = TestSupport::MakePlayer(id, 5);
    // A record without energy cannot be converted. The exception must come before anything is
    // stored or announced, so the 70 stays and the log stays empty.
    broken.energy.reset();
    EXPECT_THROW(account.service->UpdateUser(broken), std::runtime_error);
    EXPECT_TRUE(updates.energies.empty());
    EXPECT_EQ(account.service->GetUser(false).Result()->UserEnergy.CurrentEnergy, 70);
}

TEST(UserService, AFailedModificationIsReportedTellsTheCallerAndLeavesTheRecord) {
    AccountTestScene account;
    const auto id = account.SignIn();
    account.transport->Queue(PlayerAnswer(id, 70));
    account.service->GetUser(false).Result();
    UpdateLog updates(*account.service);
    // One modification is tried three times, so three failures are needed to make it give up. They
    // lead to a single crash report.
    for (int i = 0; i < 3; ++i)
        account.transport->Queue(TestSupport::Answer(500, "{}"));
    UserDataDto name;
    name.name = "Ada";
    auto modify = account.service->ModifyUser(std::nullopt, name);
    // The attempts do not all finish within the call, so the scene has to run until the task
    // completes.
    ASSERT_TRUE(account.RunUntil([&] { return modify.IsCompleted(); }, 10));
    EXPECT_FALSE(modify.Result());
    EXPECT_EQ(account.transport->CountTo("/modify"), 3);
    EXPECT_EQ(account.crashlytics->Exceptions().size(), 1u);
    EXPECT_TRUE(updates.energies.empty());
    EXPECT_EQ(account.service->GetUser(false).Result()->UserEnergy.CurrentEnergy, 70);

    account.transport->Queue(PlayerAnswer(id, 71));
    EXPECT_TRUE(account.service->ModifyUser(RevenueDataDto{}, name).Result())
        << "a stored change answers true";
    EXPECT_EQ(updates.energies, std::vector<int>{71});
    const auto body = Json::Parse(account.transport->sent.back().body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["user_id"], id);
    EXPECT_EQ((*body)["user_data"]["name"], "Ada");
    // The flag is false although SignIn leaves the player anonymous: it follows the data passed
    // in, where only the name was set, and not the state of the account.
    EXPECT_EQ((*body)["user_data"]["anonymous"], false);
    // An empty RevenueDataDto is sent as zeros, unlike nullopt, which leaves the revenue part out
    // of the change.
    EXPECT_EQ((*body)["revenue_data"]["ads_revenue"], 0);
}

TEST(UserService, OtherPlayersDataIsFetchedOncePerRunAndAgainAfterAFailure) {
    AccountTestScene account;
    account.SignIn();
    const std::string stats = R"({"user_data":{"name":"Bo"},"user_ext_stats":{"number_of_elements":12}})";
    account.transport->Queue(TestSupport::Answer(404, "not json"));
    // The failure must not be remembered, or the calls below would send nothing.
    EXPECT_THROW(account.service->GetUserData("other/id").Result(), HttpError);
    // The cache is filled by an answer and not by a pending request, so both of these calls go
    // out.
    auto a = account.service->GetUserData("other/id");
    auto b = account.service->GetUserData("other/id");
    EXPECT_EQ(account.transport->held.size(), 2u) << "two overlapping first calls send two requests";
    // The slash in the id is percent-encoded, so the id stays one segment of the path.
    EXPECT_TRUE(account.transport->sent.back().url.ends_with("user/other%2Fid/data"));
    account.transport->Answer(0, TestSupport::Answer(200, stats));
    account.transport->Answer(1, TestSupport::Answer(200, stats));
    EXPECT_EQ(a.Result().first->Name, "Bo");
    const auto before = account.transport->sent.size();
    EXPECT_EQ(account.service->GetUserData("other/id").Result().second.NumberOfElements, 12);
    EXPECT_EQ(account.transport->sent.size(), before) << "answered from the cache";
}

TEST(UserService, WhoIsSignedIn) {
    AccountTestScene account;
    EXPECT_EQ(account.service->GetUserId(), "");
    // With nobody signed in the id is simply empty, but asking whether the player is anonymous has
    // no answer and throws.
    EXPECT_THROW((void)account.service->IsAnonymous(), std::logic_error);
    const auto id = account.SignIn();
    EXPECT_EQ(account.service->GetUserId(), id);
    EXPECT_TRUE(account.service->IsAnonymous());
}

TEST(UserService, DeletingTheAccountSignsOutOnlyWhenTheDeletionWorkedAndAlwaysQuits) {
    for (const bool refused : {false, true}) {
        AccountTestScene account;
        account.SignIn();
        if (refused) account.auth->failWith = "network error";
        account.service->DeleteUser().Result();
        // The player is still signed in exactly when the deletion was refused, so the loop
        // variable is also the expected value.
        EXPECT_EQ(account.auth->CurrentUser().has_value(), refused);
        EXPECT_EQ(account.quits, 1);
    }
}

TEST(UserService, InitWithAPlayerSignedInShowsNoPopupAndRunsOnce) {
    AccountTestScene account;
    const auto id = account.SignIn();
    account.transport->Queue(PlayerAnswer(id));
    account.service->Init().Result();
    EXPECT_FALSE(account.service->IsFirstLaunch());
    EXPECT_EQ(account.scene.PopupCount(), 0u);
    EXPECT_EQ(account.analytics->UserId(), id);
    EXPECT_EQ(account.transport->CountTo("/modify"), 0) << "no names anywhere: no modification";
    account.service->Init().Result();
    EXPECT_EQ(account.transport->sent.size(), 1u) << "a second Init makes no request";
}

TEST(UserService, InitWaitsForThePrivacyAcceptanceBeforeTheAnalyticsIdAndTheNameFillIn) {
    AccountTestScene account;
    // The name is registered before the sign-in that uses the same provider and token.
    account.auth->displayNames["facebook.com:facebook-player"] = "Ada";
    const auto id =
        account.auth->SignInWithCredentialAsync({"facebook.com", "facebook-player", {}}).Result().UserId;
    auto record = TestSupport::MakePlayer(id);
    // A record without an acceptance date is what makes Init show the popup and wait.
    record.user_data->terms_of_service_accept_date.reset();
    account.transport->Queue(TestSupport::Answer(200, TestSupport::PlayerJson(record)));
    auto init = account.service->Init();
    ASSERT_TRUE(account.RunUntil([&] { return account.Find("PrivacyPolicyPopup") != nullptr; }));
    // Half a second more gives a premature analytics id or request time to show up before the
    // checks.
    account.Advance(0.5);
    EXPECT_EQ(account.analytics->UserId(), "") << "the analytics id waits for the acceptance";
    EXPECT_EQ(account.transport->sent.size(), 1u);

    // Two answers are needed, one for storing the acceptance and one for filling in the name. They
    // are queued before the tap that sets off both requests.
    account.transport->Queue(TestSupport::Answer(200, TestSupport::PlayerJson(TestSupport::MakePlayer(id))));
    account.transport->Queue(TestSupport::Answer(200, TestSupport::PlayerJson(TestSupport::MakePlayer(id))));
    account.Tap("PrivacyPolicyPopup/Panel/AcceptButton");
    ASSERT_TRUE(account.RunUntil([&] { return init.IsCompleted(); }));
    init.Result();
    EXPECT_EQ(account.analytics->UserId(), id);
    ASSERT_EQ(account.transport->CountTo("/modify"), 2);
    // The fill-in is the second of the two modifications, so it is the last request sent.
    const auto fillIn = Json::Parse(account.transport->sent.back().body);
    EXPECT_EQ((*fillIn)["user_data"]["name"], "Ada") << "the empty profile name takes the display name";
    EXPECT_EQ((*fillIn)["revenue_data"]["ads_revenue"], 0);
    EXPECT_TRUE(account.service->IsInitialized());
}
