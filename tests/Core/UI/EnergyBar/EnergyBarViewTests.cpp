#include <gtest/gtest.h>

#include <chrono>

#include "Core/UI/EnergyBar/EnergyBarTimerView.h"
#include "Core/UI/EnergyBar/EnergyBarView.h"
#include "Core/UI/EnergyBar/InfinityEnergyView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Service/App/IApplicationService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Events/MergeSignal.h"
#include "support/FakeSoundService.h"
#include "support/FakeUserService.h"
#include "support/UiTestScene.h"

using namespace Platform;
using namespace std::chrono_literals;

namespace {

class FakeApplication final : public IApplicationService {
public:
    Event<> pause, resume, other;
    Subscription AddApplicationPause(Handler handler) override { return pause.Subscribe(std::move(handler)); }
    Subscription AddApplicationResume(Handler handler) override {
        return resume.Subscribe(std::move(handler));
    }
    Subscription AddApplicationFocus(Handler handler) override { return other.Subscribe(std::move(handler)); }
    Subscription AddApplicationFocusLost(Handler handler) override {
        return other.Subscribe(std::move(handler));
    }
    Subscription AddApplicationQuit(Handler handler) override { return other.Subscribe(std::move(handler)); }
};

User Energy(int current, int maximum = 100, int cooldown = 10, int refill = 5) {
    User user;
    auto& e = user.UserEnergy;
    e.CurrentEnergy = current;
    e.MaxRenewableEnergy = maximum;
    e.RefreshmentCooldownSec = cooldown;
    e.RefreshmentEnergy = refill;
    e.MergeCost = 3;
    e.DuplicateCost = 2;
    e.NothingCost = 1;
    return user;
}

// The bar on a 296 x 120 button of a UI scene, over a real energy service on a fake account, a fake
// application and a signal bus; the service's now is the scene's calendar.
struct BarScene {
    TestSupport::UiTestScene scene;
    std::shared_ptr<TestSupport::FakeUserService> account = std::make_shared<TestSupport::FakeUserService>();
    std::shared_ptr<TestSupport::FakeSoundService> sound = std::make_shared<TestSupport::FakeSoundService>();
    std::shared_ptr<EnergyBarService> service = std::make_shared<EnergyBarService>(account, sound);
    std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
    std::shared_ptr<SignalBus> bus = std::make_shared<SignalBus>();
    DiContainer container;
    EnergyBarView* bar = nullptr;

    explicit BarScene(std::optional<User> user) {
        SceneTweens::Install(scene.runtime);
        if (user) {
            account->user = std::make_shared<const User>(std::move(*user));
            service->Init().Result();
        } else {
            EXPECT_ANY_THROW(service->Init().Result());
        }
        bus->DeclareSignal<MergeSignal>();
        container.Bind<EnergyBarService>().FromInstance(service);
        container.Bind<IApplicationService>().FromInstance(application);
        container.Bind<SignalBus>().FromInstance(bus);
        bar = &EnergyBarView::Build(scene.Place("EnergyButton", 0, 0, 296, 120), container);
        scene.Frame();
    }

    void Advance(double seconds) { scene.runtime.Advance(seconds); }
    EnergyBarTimerView& Timer() { return *bar->timerView; }
    std::string Number() { return bar->text->text; }
    std::string Countdown() { return Timer().text->text; }
    bool BarShown() { return bar->commonEnergyView->activeInHierarchy(); }
    bool InfinityShown() { return bar->infinityEnergyView->Object().activeInHierarchy(); }
    SceneObject& Badge() { return bar->energyCost->Transform().Parent()->Object(); }
    void Merge(CombinationResult result) { bus->Fire(MergeSignal(result, nullptr, {}, false)); }
};

} // namespace

TEST(EnergyBarTimerView, ShowsMinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {{65, "1:05"}, {9, "0:09"}, {180, "3:00"}, {0, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(EnergyBarTimerView::Format(seconds), text) << seconds;
}

TEST(InfinityEnergyView, ShowsTheHoursOfTheDayMinutesAndSeconds) {
    const std::pair<Ticks, const char*> cases[] = {{Ticks(26h), "02:00:00"},
                                                   {Ticks(59min + 59s + 900ms), "00:59:59"},
                                                   {Ticks(23h + 5min + 7s), "23:05:07"}};
    for (const auto& [span, text] : cases)
        EXPECT_EQ(InfinityEnergyView::Format(span), text) << text;
}

// Below the maximum the countdown runs down the record's period and then adds one refill; the raised
// count shows and the countdown starts again from the full period until the maximum stops it.
TEST(EnergyBarView, TheCountdownAddsARefillEachPeriodUpToTheMaximum) {
    BarScene s(Energy(90, 100, 10, 5));
    EXPECT_TRUE(s.Timer().IsTimerRunning());
    EXPECT_EQ(s.Countdown(), "0:10");
    s.Advance(2.1); // each tick's label is written once its slider has run
    EXPECT_EQ(s.Number(), "90");
    EXPECT_EQ(s.Countdown(), "0:09");
    s.Advance(8.5);
    EXPECT_EQ(s.Countdown(), "0:01");
    EXPECT_EQ(s.service->GetUserEnergy(), 90);
    s.Advance(0.5); // the tick to zero has run its second
    EXPECT_EQ(s.service->GetUserEnergy(), 95);
    EXPECT_EQ(s.sound->Count(GeneralSoundTypes::RewardClaimedEnergy), 1);
    EXPECT_TRUE(s.Timer().IsTimerRunning()) << "below the maximum it starts again";
    EXPECT_EQ(s.Countdown(), "0:10");
    s.Advance(1.1);
    EXPECT_EQ(s.Number(), "95");
    s.Advance(11);
    EXPECT_EQ(s.service->GetUserEnergy(), 100);
    EXPECT_FALSE(s.Timer().IsTimerRunning()) << "the maximum stops it";
    EXPECT_FALSE(s.Timer().Object().activeSelf());
    s.Advance(30);
    EXPECT_EQ(s.service->GetUserEnergy(), 100);
    EXPECT_EQ(s.sound->Count(GeneralSoundTypes::RewardClaimedEnergy), 2);
}

// A record that leaves the count as it is keeps the countdown going; one that fills the bar over its
// maximum shows the overfill look and stops it; one that brings it down again starts it.
TEST(EnergyBarView, RecordsKeepStopOrStartTheCountdown) {
    BarScene s(Energy(80));
    s.Advance(3.05);
    const int left = s.Timer().CurrentSeconds();
    s.account->SetUser(Energy(80));
    s.Advance(1);
    EXPECT_EQ(s.Timer().CurrentSeconds(), left - 1) << "an unchanged count goes on counting";
    EXPECT_EQ(s.bar->fillImage->color, Color::White());

    s.account->SetUser(Energy(150));
    s.Advance(1.1);
    EXPECT_FALSE(s.Timer().IsTimerRunning());
    EXPECT_EQ(s.Number(), "150");
    EXPECT_EQ(s.bar->fillImage->color, s.bar->overfillColor);
    EXPECT_EQ(s.bar->energySlider->Value(), 100) << "a full slider";

    s.account->SetUser(Energy(40));
    s.Advance(1.1);
    EXPECT_TRUE(s.Timer().IsTimerRunning());
    EXPECT_EQ(s.Number(), "40");
    EXPECT_EQ(s.bar->fillImage->color, Color::White());
}

// A pause stops the countdown; a resume starts it again from the full period.
TEST(EnergyBarView, PauseAndResumeRestartTheCountdownFromTheFullPeriod) {
    BarScene s(Energy(50, 100, 10));
    s.Advance(4.05);
    EXPECT_LT(s.Timer().CurrentSeconds(), 10);
    s.application->pause.Invoke();
    EXPECT_FALSE(s.Timer().IsTimerRunning());
    s.Advance(20);
    EXPECT_EQ(s.service->GetUserEnergy(), 50) << "nothing is added while paused";
    s.application->resume.Invoke();
    EXPECT_TRUE(s.Timer().IsTimerRunning());
    EXPECT_EQ(s.Timer().CurrentSeconds(), 10);
    EXPECT_EQ(s.Countdown(), "0:10");
}

// Permanent infinite energy shows "∞", timed shows the time left and ends when it expires; the ordinary
// bar shows otherwise.
TEST(EnergyBarView, InfiniteEnergyTakesTheBarsPlace) {
    BarScene s(Energy(0));
    EXPECT_TRUE(s.BarShown());
    EXPECT_FALSE(s.InfinityShown());

    User timed = Energy(0);
    timed.UserEnergy.InfinityEnergyExpirationDate = DateTime::UtcNow() + Ticks(1h + 30s);
    s.account->SetUser(timed);
    s.scene.Frame();
    EXPECT_TRUE(s.InfinityShown());
    EXPECT_FALSE(s.BarShown());
    EXPECT_EQ(s.bar->infinityEnergyView->amountText->text, "01:00:29");
    s.scene.runtime.Manual()->SetCalendarNow(timed.UserEnergy.InfinityEnergyExpirationDate.ToSystemClock() +
                                             std::chrono::seconds(1));
    s.scene.Frame();
    EXPECT_FALSE(s.InfinityShown()) << "expired";
    EXPECT_TRUE(s.BarShown());

    User forever = Energy(0);
    forever.UserEnergy.InfiniteEnergyForever = true;
    s.account->SetUser(forever);
    s.scene.Frame();
    EXPECT_TRUE(s.InfinityShown());
    EXPECT_EQ(s.bar->infinityEnergyView->amountText->text, "\u221E");
    EXPECT_EQ(s.bar->infinityEnergyView->amountText->fontSize, InfinityEnergyView::InfinityFontSize);
    s.account->SetUser(Energy(0));
    s.scene.Frame();
    EXPECT_TRUE(s.BarShown());
    s.account->SetUser(forever);
    s.scene.Frame();
    EXPECT_TRUE(s.InfinityShown()) << "shown again when it comes back";
}

// Each combination shows its own cost for 0.5 + 2 + 0.5 s; a second one cuts the first short.
TEST(EnergyBarView, TheCostBadgeShowsEachCombinationsCost) {
    BarScene s(Energy(50));
    const std::pair<CombinationResult, const char*> cases[] = {{CombinationResult::Success, "-3"},
                                                               {CombinationResult::Duplicate, "-2"},
                                                               {CombinationResult::Nothing, "-1"}};
    for (const auto& [result, text] : cases) {
        s.Merge(result);
        s.Advance(0.2);
        EXPECT_TRUE(s.Badge().activeSelf());
        EXPECT_EQ(s.bar->energyCost->text, text);
        s.Advance(3);
        EXPECT_FALSE(s.Badge().activeSelf()) << text;
    }

    s.Merge(CombinationResult::Success);
    s.Advance(1);
    s.Merge(CombinationResult::Nothing);
    s.Advance(0.1);
    EXPECT_EQ(s.bar->energyCost->text, "-1");
    s.Advance(2.3); // past the end of the first badge's time
    EXPECT_TRUE(s.Badge().activeSelf()) << "the first badge's end does not hide the second";
    EXPECT_EQ(s.bar->energyCost->text, "-1");
    s.Advance(0.7);
    EXPECT_FALSE(s.Badge().activeSelf());
}

// Without a record the bar stays hidden; the first record starts it.
TEST(EnergyBarView, WaitsHiddenForTheFirstRecord) {
    BarScene s(std::nullopt);
    s.Advance(1);
    EXPECT_FALSE(s.bar->IsStarted());
    EXPECT_FALSE(s.BarShown());
    EXPECT_FALSE(s.InfinityShown());
    s.account->SetUser(Energy(60, 100, 20));
    s.Advance(1.1);
    EXPECT_TRUE(s.bar->IsStarted());
    EXPECT_TRUE(s.BarShown());
    EXPECT_EQ(s.Number(), "60");
    EXPECT_EQ(s.bar->TimerCircle(), 20);
    EXPECT_TRUE(s.Timer().IsTimerRunning());
}
