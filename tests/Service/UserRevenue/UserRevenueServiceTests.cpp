/*
 * Checks that ad revenue is added on top of the player's cached record and sent to the backend as
 * a new total. The Revenue fixture places a record with a chosen amount directly in the user
 * service, then tests answer, fail or hold the resulting requests. Additions run one after
 * another, because each total builds on the record left by the one before.
 */
#include <gtest/gtest.h>

#include "Service/UserRevenue/UserRevenueService.h"
#include "support/AccountTestScene.h"

using namespace Platform;
using TestSupport::AccountTestScene;

namespace {

struct Revenue : AccountTestScene {
    // UpdateUser stores the record without a request, so index 0 in the transport is the first
    // addition.
    explicit Revenue(double adsRevenue) {
        id = SignIn();
        auto record = TestSupport::MakePlayer(id);
        record.revenue_data->ads_revenue = adsRevenue;
        service->UpdateUser(record);
    }
    HttpResponse Answer(double adsRevenue) {
        auto record = TestSupport::MakePlayer(id);
        record.revenue_data->ads_revenue = adsRevenue;
        return TestSupport::Answer(200, TestSupport::PlayerJson(record));
    }
    Json::Value SentRevenue(std::size_t index) {
        return (*Json::Parse(transport->sent.at(index).body))["revenue_data"];
    }
    // Built from the service of the base class, which is constructed before this member.
    UserRevenueService revenue{service};
    std::string id;
};

} // namespace

TEST(UserRevenueService, AnAdditionSendsTheNewTotalWithTheOtherMembersAtZero) {
    Revenue account(1500);
    account.transport->Queue(account.Answer(1750));
    account.revenue.AddAdsRevenue(250).Result();
    const auto sent = account.SentRevenue(0);
    // The request carries the sum 1500 + 250 = 1750 and not the 250 added.
    EXPECT_EQ(sent["ads_revenue"], 1750);
    EXPECT_EQ(sent["in_app_revenue"], 0);
    EXPECT_EQ(sent["paying"], false);
    EXPECT_TRUE((*Json::Parse(account.transport->sent[0].body))["user_data"].is_null());
    EXPECT_EQ(account.revenue.GetUserRevenue().Result().AdsRevenue, 1750);
}

TEST(UserRevenueService, AnUnreachableBackendLosesTheAdditionQuietly) {
    Revenue account(1500);
    // Three failures use up all attempts. The task then completes without throwing, and the cached
    // total stays at 1500.
    for (int i = 0; i < 3; ++i)
        account.transport->Queue(TestSupport::TransportFailure());
    auto add = account.revenue.AddAdsRevenue(250);
    ASSERT_TRUE(account.RunUntil([&] { return add.IsCompleted(); }, 10));
    EXPECT_NO_THROW(add.Result());
    EXPECT_EQ(account.revenue.GetUserRevenue().Result().AdsRevenue, 1500);
}

TEST(UserRevenueService, OverlappingAdditionsEachCount) {
    Revenue account(100);
    auto first = account.revenue.AddAdsRevenue(10);
    auto second = account.revenue.AddAdsRevenue(20);
    ASSERT_EQ(account.transport->held.size(), 1u) << "the second waits for the first";
    account.transport->Answer(0, account.Answer(110));
    ASSERT_EQ(account.transport->held.size(), 2u);
    // The second total is worked out only after the first answer: 110 + 20 = 130. Starting from
    // the old 100 it would be 120, and the first addition would be lost.
    EXPECT_EQ(account.SentRevenue(1)["ads_revenue"], 130);
    account.transport->Answer(1, account.Answer(130));
    EXPECT_TRUE(second.IsCompleted());
}
