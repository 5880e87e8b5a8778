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
