// The header's energy bar and gold counter in the whole program, on the manual clock against the
// local backend, whose clock is the runtime's calendar.
#include <chrono>

#include "Core/UI/EnergyBar/EnergyBarTimerView.h"
#include "Core/UI/EnergyBar/EnergyBarView.h"
#include "Core/UI/EnergyBar/InfinityEnergyView.h"
#include "Core/UI/Gold/GoldBarView.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Scene/ApplicationEvents.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Events/MergeSignal.h"
#include "Service/Gold/GoldService.h"
#include "support/FakeSoundService.h"
#include "support/LocalZone.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::PlayerId;

namespace {

using Changes = std::vector<std::pair<int, int>>;

class EnergyAndGoldOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    EnergyAndGoldOnLocalBackend()
        : EnergyAndGoldOnLocalBackend(std::make_shared<TestSupport::FakeSoundService>()) {}

    // Below the maximum, a refill of 3 every 5 s, and a cost of its own for each outcome.
    void SetUp() override {
        MainScreenFixture::SetUp();
        game.backend->ModifyPlayer(PlayerId, [](nlohmann::ordered_json& p) {
            auto& e = p["energy"];
            e["current_energy"] = 1;
            e["max_renewable_energy"] = 100;
            e["refreshment_cooldown_sec"] = 5;
            e["refreshment_energy"] = 3;
            e["merge_cost"] = 3;
            e["duplicate_merge_cost"] = 2;
            e["nothing_merge_cost"] = 1;
            // The backend's own refills start an hour later: the client's are the ones under test.
            e["update_date"] = (DateTime::UtcNow() + Ticks(std::chrono::hours(1))).ToIsoString();
        });
    }

    // Sets the player's energy on the backend, from now on, and has the account fetch it.
    void SetEnergy(const std::function<void(nlohmann::ordered_json&)>& change) {
        ChangePlayer([&](nlohmann::ordered_json& p) {
            change(p["energy"]);
            p["energy"]["update_date"] = DateTime::UtcNow().ToIsoString();
        });
    }

    static EnergyBarView& Bar(ClassicModeUIView& view) {
        return *view.energyButton->Object().GetComponentInChildren<EnergyBarView>(true);
    }
    static SceneObject& Badge(EnergyBarView& bar) { return bar.energyCost->Transform().Parent()->Object(); }
    double Now() { return game.runtime.GetClock().Now(); }

    std::shared_ptr<TestSupport::FakeSoundService> sound;
    std::shared_ptr<EnergyBarService> energy;

private:
    explicit EnergyAndGoldOnLocalBackend(std::shared_ptr<TestSupport::FakeSoundService> fake)
        : MainScreenFixture([fake](DiContainer& c) { c.Rebind<ISoundService>().FromInstance(fake); }),
          sound(std::move(fake)), energy(game.Container().Resolve<EnergyBarService>()) {}
};

} // namespace

// The label counts down the record's period; at zero the count rises by the refill energy (announced
// as old and new alike, with its sound) and the gate sees it; the next record replaces the local
// count; a pause and a resume start the countdown again from the full period.
TEST_F(EnergyAndGoldOnLocalBackend, TheCountdownRefillsTheBarAndTheGate) {
    ClassicModeUIView& view = ReachMainScreen();
    EnergyBarView& bar = Bar(view);
    EXPECT_EQ(energy->IsCombinationAllowed(), -1);
    Changes changes;
    auto subscription =
        energy->EnergyChanged.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });

    std::vector<std::string> countdown;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const std::string& shown = bar.timerView->text->text;
            if (countdown.empty() || countdown.back() != shown) countdown.push_back(shown);
            return energy->GetUserEnergy() == 4;
        },
        10));
    EXPECT_EQ(countdown, (std::vector<std::string>{"0:05", "0:04", "0:03", "0:02", "0:01", "0:05"}));
    EXPECT_EQ(changes, (Changes{{4, 4}}));
    EXPECT_EQ(bar.Transform().Parent(), &view.energyButton->Transform()) << "no icons fly for a refill";
    EXPECT_EQ(sound->Count(GeneralSoundTypes::RewardClaimedEnergy), 1);
    EXPECT_EQ(energy->IsCombinationAllowed(), 3);
    game.Advance(1.1);
    EXPECT_EQ(bar.text->text, "4");

    SetEnergy([](nlohmann::ordered_json& e) { e["current_energy"] = 20; });
    EXPECT_EQ(energy->GetUserEnergy(), 20);
    EXPECT_EQ(changes.back(), (std::pair{4, 20}));
    EXPECT_NE(bar.Transform().Parent(), &view.energyButton->Transform()) << "lifted while the icons fly";
    game.Advance(1.1);
    EXPECT_EQ(bar.text->text, "20");
    game.Advance(0.5);
    EXPECT_EQ(bar.Transform().Parent(), &view.energyButton->Transform());

    game.Advance(2);
    EXPECT_NE(bar.timerView->CurrentSeconds(), 5);
    game.runtime.Raise(ApplicationEvent::Pause);
    EXPECT_FALSE(bar.timerView->IsTimerRunning());
    game.Advance(7);
    EXPECT_EQ(energy->GetUserEnergy(), 20) << "no local refill while paused";
    game.runtime.Raise(ApplicationEvent::Resume);
    EXPECT_TRUE(bar.timerView->IsTimerRunning());
    EXPECT_EQ(bar.timerView->CurrentSeconds(), 5);
    EXPECT_EQ(bar.timerView->text->text, "0:05");
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

// Each outcome shows its own cost; a combination before the badge has gone cuts it short, and the new
// badge keeps its full time.
TEST_F(EnergyAndGoldOnLocalBackend, TheCostBadgeShowsWhatEachCombinationCost) {
    ClassicModeUIView& view = ReachMainScreen();
    EnergyBarView& bar = Bar(view);
    SetEnergy([](nlohmann::ordered_json& e) { e["current_energy"] = 50; });
    std::vector<double> signals;
    auto subscription = game.Container().Resolve<SignalBus>()->Subscribe<MergeSignal>(
        [&](const MergeSignal&) { signals.push_back(Now()); });

    const std::pair<std::vector<std::string>, const char*> combinations[] = {
        {{"water", "fire"}, "-3"}, {{"water", "fire"}, "-2"}, {{"earth", "earth"}, "-1"}};
    for (const auto& [parents, cost] : combinations) {
        Put(view, parents);
        Prepare(view);
        EXPECT_TRUE(Badge(bar).activeInHierarchy()) << cost;
        EXPECT_EQ(bar.energyCost->text, cost);
        const double shown = signals.back();
        EXPECT_TRUE(game.RunUntil([&] { return !Badge(bar).activeInHierarchy(); }, 4)) << cost;
        EXPECT_NEAR(Now() - shown, 3, 0.1) << cost;
        WaitForIdle(view);
    }

    Put(view, {"earth", "earth"});
    EXPECT_EQ(Prepare(view), "Nothing");
    WaitForIdle(view); // a card without an element goes sooner than the badge
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Duplicate");
    ASSERT_EQ(signals.size(), 5u);
    const double first = signals[3], second = signals[4];
    ASSERT_LT(second - first, 3);
    game.RunUntil([&] { return Now() > first + 3.1; });
    EXPECT_TRUE(Badge(bar).activeInHierarchy()) << "the first badge's end leaves the second";
    EXPECT_EQ(bar.energyCost->text, "-2");
    game.RunUntil([&] { return Now() > second + 2.9; });
    EXPECT_TRUE(Badge(bar).activeInHierarchy());
    game.RunUntil([&] { return Now() > second + 3.1; });
    EXPECT_FALSE(Badge(bar).activeInHierarchy());
}

// Timed infinite energy from the backend shows the time left, lets a combination through at 0 energy
// and ends at the instant the backend gave, in a time zone away from UTC; permanent shows "∞".
TEST_F(EnergyAndGoldOnLocalBackend, InfiniteEnergyReplacesTheBar) {
    const TestSupport::LocalZone zone;
    ClassicModeUIView& view = ReachMainScreen();
    EnergyBarView& bar = Bar(view);
    InfinityEnergyView& infinity = *bar.infinityEnergyView;
    const DateTime expiry = DateTime::UtcNow() + Ticks(std::chrono::hours(1));
    SetEnergy([&](nlohmann::ordered_json& e) {
        e["current_energy"] = 0;
        e["infinite_energy_expiration_date"] = expiry.ToIsoString();
    });
    game.Step();
    EXPECT_TRUE(infinity.Object().activeInHierarchy());
    EXPECT_FALSE(bar.commonEnergyView->activeInHierarchy());
    EXPECT_EQ(infinity.amountText->text.substr(0, 6), "00:59:");
    EXPECT_EQ(energy->IsCombinationAllowed(), 3);
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Success");
    WaitForIdle(view);

    game.runtime.Manual()->SetCalendarNow(expiry.ToSystemClock() - std::chrono::seconds(2));
    game.Step();
    EXPECT_EQ(infinity.amountText->text, "00:00:01");
    game.Advance(2.1);
    EXPECT_FALSE(infinity.Object().activeInHierarchy());
    EXPECT_TRUE(bar.commonEnergyView->activeInHierarchy());
    SetEnergy([](nlohmann::ordered_json& e) { e["current_energy"] = 0; }); // local refills gone
    EXPECT_EQ(energy->IsCombinationAllowed(), -1);

    SetEnergy([](nlohmann::ordered_json& e) { e["infinite_energy_forever"] = true; });
    game.Step();
    EXPECT_TRUE(infinity.Object().activeInHierarchy());
    EXPECT_EQ(infinity.amountText->text, "\u221E");
    EXPECT_EQ(energy->IsCombinationAllowed(), 3);
}

// More gold from the backend: one GoldChanged, the coin sound, and the label counts to the new amount
// in 0.5 s.
TEST_F(EnergyAndGoldOnLocalBackend, GoldCountsUpToANewAmount) {
    ClassicModeUIView& view = ReachMainScreen();
    GoldBarView& gold = *view.goldButton->Object().GetComponentInChildren<GoldBarView>(true);
    EXPECT_EQ(gold.goldText->text, "50");
    Changes changes;
    auto subscription = game.Container().Resolve<GoldService>()->GoldChanged.Subscribe(
        [&](int from, int to) { changes.emplace_back(from, to); });
    ChangePlayer([](nlohmann::ordered_json& p) { p["gold_info"]["gold_amount"] = 80; });
    EXPECT_EQ(changes, (Changes{{50, 80}}));
    EXPECT_EQ(sound->Count(GeneralSoundTypes::RewardClaimedCoins), 1);
    EXPECT_NE(gold.Transform().Parent(), &view.goldButton->Transform()) << "lifted while the coins fly";
    game.Advance(0.25);
    const int halfway = std::stoi(gold.goldText->text);
    EXPECT_GT(halfway, 50);
    EXPECT_LT(halfway, 80);
    game.Advance(0.3);
    EXPECT_EQ(gold.goldText->text, "80");
}
