#include <gtest/gtest.h>

#include "Platform/Scene/Runtime.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "support/FakeSoundService.h"
#include "support/FakeUserService.h"

using namespace Platform;

namespace {

const DateTime Now = *DateTime::Parse("2026-05-01T12:00:00Z");

User Record(int energy, int mergeCost, DateTime expiry = DateTime::MinValue(), bool forever = false,
            int maximum = 100) {
    User user;
    user.UserEnergy.CurrentEnergy = energy;
    user.UserEnergy.MergeCost = mergeCost;
    user.UserEnergy.DuplicateCost = 1;
    user.UserEnergy.MaxRenewableEnergy = maximum;
    user.UserEnergy.InfinityEnergyExpirationDate = expiry;
    user.UserEnergy.InfiniteEnergyForever = forever;
    return user;
}

struct Fixture {
    Runtime runtime;
    std::shared_ptr<TestSupport::FakeUserService> account = std::make_shared<TestSupport::FakeUserService>();
    std::shared_ptr<TestSupport::FakeSoundService> sound = std::make_shared<TestSupport::FakeSoundService>();
    DateTime now = Now;
    EnergyBarService service{account, sound, [this] { return now; }};

    void Start(User user) {
        account->user = std::make_shared<const User>(std::move(user));
        service.Init().Result();
    }
};

} // namespace

// Only the merge cost gates; infinite energy (forever, or timed and not yet expired) lets through.
TEST(EnergyBarService, TheGateComparesTheClientCountWithTheMergeCost) {
    const DateTime minuteAhead = Now + Ticks(std::chrono::minutes(1));
    struct Case {
        const char* name;
        User user;
        int allowed;
    };
    const Case cases[] = {
        {"enough", Record(5, 5), 5},
        {"short", Record(4, 5, Now - Ticks(std::chrono::hours(1))), -1},
        {"short, forever infinite", Record(4, 5, DateTime::MinValue(), true), 5},
        {"short, infinite for a minute", Record(4, 5, minuteAhead), 5},
        {"a duplicate would be affordable", Record(2, 3), -1},
        {"short, no expiry (the minimum date)", Record(0, 2), -1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Start(c.user);
        EXPECT_EQ(f.service.IsCombinationAllowed(), c.allowed) << c.name;
    }
    Fixture f;
    f.Start(Record(4, 5, minuteAhead));
    f.now = minuteAhead + Ticks(std::chrono::seconds(1));
    EXPECT_EQ(f.service.IsCombinationAllowed(), -1) << "once the minute has passed";
}

// Every record raises EnergyChanged (also unchanged); a rise above the maximum plays its sound.
TEST(EnergyBarService, FollowsEveryRecordAndSoundsARiseAboveTheMaximum) {
    Fixture f;
    f.Start(Record(80, 2));
    std::vector<std::pair<int, int>> changes;
    auto subscription =
        f.service.EnergyChanged.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
    f.account->SetUser(Record(90, 2));
    f.account->SetUser(Record(90, 2));
    EXPECT_EQ(f.sound->Count(GeneralSoundTypes::RewardClaimedSuperEnergy), 0);
    f.account->SetUser(Record(150, 2));
    EXPECT_EQ(f.sound->Count(GeneralSoundTypes::RewardClaimedSuperEnergy), 1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{80, 90}, {90, 90}, {90, 150}}));
    EXPECT_EQ(f.service.GetUserEnergy(), 150);
}

// A local refill adds up to the maximum, announces the count as old and new, plays its sound, and the
// gate then compares the raised count. A count a record brought above the maximum stays.
TEST(EnergyBarService, ALocalRefillRaisesTheClientCountUpToTheMaximum) {
    struct Case {
        int energy;
        int refill;
        int expected;
    };
    const Case cases[] = {{99, 5, 100}, {3, 5, 8}, {100, 5, 100}, {150, 5, 150}};
    for (const Case& c : cases) {
        Fixture f;
        f.Start(Record(c.energy, 5));
        std::vector<std::pair<int, int>> changes;
        auto subscription =
            f.service.EnergyChanged.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
        f.service.AddSafeUserEnergy(c.refill);
        EXPECT_EQ(f.service.GetUserEnergy(), c.expected) << c.energy;
        EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.expected, c.expected}})) << c.energy;
        EXPECT_EQ(f.sound->Count(GeneralSoundTypes::RewardClaimedEnergy), 1) << c.energy;
    }
    Fixture f;
    f.Start(Record(3, 5));
    EXPECT_EQ(f.service.IsCombinationAllowed(), -1);
    f.service.AddSafeUserEnergy(5);
    EXPECT_EQ(f.service.IsCombinationAllowed(), 5) << "the gate sees the refilled count";
    f.account->SetUser(Record(1, 5));
    EXPECT_EQ(f.service.GetUserEnergy(), 1) << "the next record replaces the local count";
}

// Without a record the gate lets the combination through (the backend decides); Init follows the
// records from its first call, so the first later record starts the mirror, and a retry that then
// succeeds follows them only once.
TEST(EnergyBarService, AFailedFetchStillFollowsTheNextRecord) {
    Fixture f;
    EXPECT_NE(f.service.IsCombinationAllowed(), -1);
    EXPECT_THROW(f.service.Init().Result(), std::logic_error);
    EXPECT_FALSE(f.service.HasRecord());
    int raised = 0;
    auto subscription = f.service.EnergyChanged.Subscribe([&](int, int) { ++raised; });
    f.account->SetUser(Record(1, 5));
    EXPECT_TRUE(f.service.HasRecord());
    EXPECT_EQ(f.service.GetUserEnergy(), 1);
    EXPECT_EQ(f.service.IsCombinationAllowed(), -1);
    f.service.Init().Result();
    EXPECT_TRUE(f.service.IsInitialized());
    f.account->SetUser(Record(7, 5));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(f.service.IsCombinationAllowed(), 5);
}
