/*
 * Feeds user records to GoldService through a fake account and checks the amount it holds, the
 * changes it announces and the coin sound. Init takes the starting amount from the account's
 * current user, and records set later are compared with it. The fixture subscribes before Init
 * runs, so an announcement made during start-up would be caught too.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/Gold/GoldService.h"
#include "support/FakeSoundService.h"
#include "support/FakeUserService.h"

using namespace Platform;

namespace {

User WithGold(int gold) {
    User user;
    user.UserGoldInfo.GoldAmount = gold;
    return user;
}

struct Fixture {
    Runtime runtime;
    std::shared_ptr<TestSupport::FakeUserService> account = std::make_shared<TestSupport::FakeUserService>();
    std::shared_ptr<TestSupport::FakeSoundService> sound = std::make_shared<TestSupport::FakeSoundService>();
    GoldService service{account, sound};
    std::vector<std::pair<int, int>> changes;
    // Declared after the list its callback writes to, so the list is there first and is destroyed
    // last. The callback captures the fixture, which therefore must not be copied or moved.
    Subscription subscription =
        service.GoldChanged.Subscribe([this](int from, int to) { changes.emplace_back(from, to); });
};

} // namespace

// Only a change is announced; only a rise plays the coin sound; start-up announces nothing.
TEST(GoldService, AnnouncesChangesAndSoundsRises) {
    struct Case {
        int before;
        int after;
        bool announced;
        bool sound;
    };
    // 120 to 150 is announced and heard, 150 to 100 is announced in silence, and 80 to 80 does
    // neither.
    const Case cases[] = {{120, 150, true, true}, {150, 100, true, false}, {80, 80, false, false}};
    for (const Case& c : cases) {
        Fixture f;
        f.account->user = std::make_shared<const User>(WithGold(c.before));
        f.service.Init().Result();
        EXPECT_EQ(f.service.GetCurrentGold(), c.before);
        EXPECT_TRUE(f.changes.empty()) << "start-up raises nothing";
        f.account->SetUser(WithGold(c.after));
        const std::vector<std::pair<int, int>> announced =
            c.announced ? std::vector<std::pair<int, int>>{{c.before, c.after}}
                        : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(f.changes, announced) << c.before << " to " << c.after;
        EXPECT_EQ(f.sound->Count(GeneralSoundTypes::RewardClaimedCoins), c.sound ? 1 : 0)
            << c.before << " to " << c.after;
        EXPECT_EQ(f.service.GetCurrentGold(), c.after);
    }
}

// A failed fetch leaves the service to the loading step's retry, which then follows the records once.
TEST(GoldService, AFailedInitIsTriedAgain) {
    Fixture f;
    // The account has no user yet, which makes the fetch throw.
    EXPECT_THROW(f.service.Init().Result(), std::logic_error);
    EXPECT_FALSE(f.service.IsInitialized());
    f.account->user = std::make_shared<const User>(WithGold(10));
    f.service.Init().Result();
    // Init on a service already started must change nothing: the one record below still gives one
    // change.
    f.service.Init().Result();
    f.account->SetUser(WithGold(20));
    EXPECT_EQ(f.changes, (std::vector<std::pair<int, int>>{{10, 20}}));
}
