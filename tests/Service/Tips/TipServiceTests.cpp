/*
 * Checks the tip service against a fake user service: the count it reports, the changes it
 * announces and the recipes it hands out. Setting a user on the fake stands for a new player
 * record arriving, and the service is expected to follow it without being asked.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/Tips/TipService.h"
#include "support/FakeUserService.h"

using namespace Platform;

namespace {

User WithCharges(int charges) {
    User user;
    user.HintChargeInfo.HintChargeAmount = charges;
    return user;
}

// Members are built in this order and destroyed in reverse. The service needs the account first,
// and the subscription comes last so that it ends before the list its callback writes to and the
// service it listens to.
struct Fixture {
    Runtime runtime;
    std::shared_ptr<TestSupport::FakeUserService> account = std::make_shared<TestSupport::FakeUserService>();
    TipService service{nullptr, account, nullptr, nullptr, nullptr};
    std::vector<std::pair<int, int>> changes;
    Subscription subscription =
        service.TipCountChanged.Subscribe([this](int from, int to) { changes.emplace_back(from, to); });
};

} // namespace

// Only a change is announced, compared with the count Init read; nothing before Init.
TEST(TipService, AnnouncesOnlyChangesOfTheCount) {
    struct Case {
        int before;
        int after;
        bool announced;
    };
    const Case cases[] = {{3, 2, true}, {0, 5, true}, {4, 4, false}};
    for (const Case& c : cases) {
        // A new fixture for each case, since the service remembers the last count and Init must
        // start from nothing.
        Fixture f;
        f.account->SetUser(WithCharges(c.before));
        EXPECT_EQ(f.service.GetCurrentTipCount(), 0) << "0 until Init";
        EXPECT_TRUE(f.changes.empty());
        // Result is read without running any frames, so Init has to complete at once with the fake
        // account.
        f.service.Init().Result();
        EXPECT_EQ(f.service.GetCurrentTipCount(), c.before);
        f.account->SetUser(WithCharges(c.after));
        const std::vector<std::pair<int, int>> announced =
            c.announced ? std::vector<std::pair<int, int>>{{c.before, c.after}}
                        : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(f.changes, announced) << c.before << " to " << c.after;
        EXPECT_EQ(f.service.GetCurrentTipCount(), c.after);
    }
}

// The recipes are the current record's, blueprints among the hints, in its order.
TEST(TipService, GivesEveryRecipeOfTheCurrentRecord) {
    Fixture f;
    User user = WithCharges(1);
    TipModel hint, blueprint;
    hint.ElementName = "steam";
    hint.Source = TipModel::HintSource;
    blueprint.ElementName = "robot";
    blueprint.Source = TipModel::BlueprintSource;
    user.UserTip.TipModels = {blueprint, hint};
    f.account->SetUser(user);
    // Init isn't called here: the recipes come from the account's record and don't wait for it.
    const auto tips = f.service.GetTipModels().Result();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0].Source, TipModel::BlueprintSource);
    EXPECT_EQ(tips[1].ElementName, "steam");
}
