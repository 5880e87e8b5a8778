/*
 * Runs the daily-bonus popup in a test scene with a hand-set calendar and checks its day blocks,
 * its countdown and its claim button. The fixture binds the popup and its item views into the
 * scene's container, and Open shows it through the hub with a seven-day config. Each test sets the
 * local time before opening, because the countdown is worked out from it. Claims run through an
 * action that the test can replace, which is how a failing claim is brought about.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Core/UI/DailyBonus/DailyBonusBlockView.h"
#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/Sku/SkuView.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Startup/SkuInstaller.h"
#include "support/LocalZone.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"

using namespace Platform;

namespace {

constexpr const char* PopupPath = "RootCanvas/Popups/DailyBonusPopup";

// Day i pays 10 * i gold per item, so day 3 has one item of 30 and day 7 has two of 70. The second
// item on day 7 lets a test see that a block draws all its items.
DailyBonusConfig Config() {
    DailyBonusConfig config;
    config.RewardingTime = std::chrono::hours(10);
    for (int i = 1; i <= 7; ++i) {
        RewardDto reward;
        reward.reward_id = "day-" + std::to_string(i);
        std::vector<SkuDto> skus(i == 7 ? 2 : 1);
        for (auto& sku : skus) {
            sku.sku_type = "gold";
            sku.amount = 10 * i;
        }
        reward.skus = skus;
        config.Rewards.push_back(reward);
    }
    return config;
}

class DailyBonusPopupTest : public ::testing::Test {
protected:
    TestSupport::LocalZone zone;
    TestSupport::LogCapture log;
    // Declared before scene because the setup lambda reads it, and members are initialised in the
    // order they are declared. The test keeps this pointer to read what the popup logged.
    std::shared_ptr<Firebase::Crashlytics> crashlytics = std::make_shared<Firebase::Crashlytics>();
    TestSupport::PopupTestScene scene{[this](DiContainer& c) {
        c.Bind<Firebase::Crashlytics>().FromInstance(crashlytics);
        c.Bind<ISkuViewFactory>().FromInstance(
            std::make_shared<SkuView::Factory>(c, SkuInstaller().SkuViewMap()));
        BindPopup<DailyBonusPopup>(c);
    }};
    int claims = 0;

    void SetLocalTime(int hour, int minute, int second = 0) {
        scene.runtime.Manual()->SetCalendarNow(
            DateTime::FromParts(2026, 1, 5, hour, minute, second, {}, 60)->ToSystemClock());
    }
    // Opens the popup through the hub and lets 0.3 s pass for the fade-in, so countdowns read
    // after it are already 0.3 s shorter. Without a claim argument, the action counts the call and
    // completes at once. The returned reference is good only while the popup exists.
    DailyBonusPopup& Open(int rewardDay, DateTime next, std::function<Task<>()> claim = {}) {
        DailyBonusParam param;
        param.DailyBonusConfig = Config();
        param.RewardDay = rewardDay;
        param.NextRewardTime = next;
        param.ClaimAction = claim ? claim : [this] {
            ++claims;
            return CompletedTask();
        };
        scene.hub->OpenDailyBonusPopup(param);
        scene.Advance(0.3);
        auto* popup = scene.runtime.GetScene().Find(PopupPath)->GetComponent<DailyBonusPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    std::string Timer(DailyBonusPopup& popup) { return popup.timerText->text; }
};

} // namespace

TEST_F(DailyBonusPopupTest, ShowsTheClaimedTheClaimableAndTheLaterDaysWithTheirItems) {
    SetLocalTime(9, 0);
    // The day counts from zero: with 2, blocks 0 and 1 are claimed, block 2 can be claimed and the
    // rest wait. MinValue is a target long past, which makes the popup pick the next rewarding
    // time itself.
    auto& popup = Open(2, DateTime::MinValue());
    ASSERT_EQ(popup.dailyBonusBlockViews.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        DailyBonusBlockView& block = *popup.dailyBonusBlockViews[i];
        EXPECT_EQ(block.titleText->text, "Day " + std::to_string(i + 1));
        EXPECT_EQ(block.claimedIcon->activeSelf(), i < 2);
        EXPECT_EQ(block.rewardContainer->activeSelf(), i >= 2);
        EXPECT_EQ(block.claimButton->Object().activeSelf(), i == 2);
        EXPECT_EQ(block.rewardContainer->Transform().ChildCount(), i == 6 ? 2u : 1u);
    }
    // Past its target: the next 10:00, today, less the fade-in's 0.3 s (whole seconds, cut).
    EXPECT_EQ(Timer(popup), "Time to next reward: 00:59:59");
    // 59:59.7 less 61 s is 58:58.7, which is cut to 58:58.
    scene.Advance(61);
    EXPECT_EQ(Timer(popup), "Time to next reward: 00:58:58");

    DailyBonusBlockView& today = *popup.dailyBonusBlockViews[2];
    scene.input.Tap(today.claimButton->Object());
    scene.Frame();
    // The second tap lands on the same button after a frame has handled the first, so it must find
    // the button already disabled.
    scene.input.Tap(today.claimButton->Object());
    scene.Frame();
    EXPECT_EQ(claims, 1) << "one claim per popup";
    EXPECT_FALSE(today.claimButton->interactable);
}

TEST_F(DailyBonusPopupTest, CountsDownToItsTargetAndUpAgainPastIt) {
    SetLocalTime(11, 0);
    EXPECT_EQ(Timer(Open(0, DateTime::MinValue())), "Time to next reward: 22:59:59") << "tomorrow's 10:00";
    // Both popups live under the same path, so the first must be gone before Open looks up the
    // second.
    auto close = scene.hub->CloseCurrentPopup();
    ASSERT_TRUE(scene.RunUntil([&] { return close.IsCompleted(); }, 2));

    SetLocalTime(9, 59, 50);
    // Day -1 matches no block, so none is claimed and none can be claimed. The target is still
    // ahead here, so it is used as given.
    auto& popup = Open(-1, DateTime::FromParts(2026, 1, 5, 10, 0, 0, {}, 60)->ToLocalTime());
    for (auto& block : popup.dailyBonusBlockViews) {
        EXPECT_FALSE(block->claimButton->Object().activeSelf());
        EXPECT_FALSE(block->claimedIcon->activeSelf());
    }
    SetLocalTime(9, 59, 55);
    scene.Frame(); // a frame later: 4.98 s left
    EXPECT_EQ(Timer(popup), "Time to next reward: 00:00:04");
    // A target that passes while the popup is open is kept, not moved to tomorrow's 10:00. The
    // label shows the distance from it, here 7 s.
    SetLocalTime(10, 0, 7);
    scene.Frame();
    EXPECT_EQ(Timer(popup), "Time to next reward: 00:00:07") << "no sign";
}

TEST_F(DailyBonusPopupTest, AFailedClaimGoesToTheCrashLogAndClosesThePopupAndAWrongParameterFails) {
    SetLocalTime(9, 0);
    auto fail = []() -> Task<> {
        throw std::runtime_error("the claim broke");
        // Never reached, but it makes the lambda a coroutine. Without it the lambda would be a
        // plain function that throws at the call instead of inside the task.
        co_return;
    };
    auto& popup = Open(0, DateTime::MinValue(), fail);
    scene.input.Tap(popup.dailyBonusBlockViews[0]->claimButton->Object());
    // The popup is destroyed by the end of this wait, so the popup reference must not be used
    // below.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Find(PopupPath) == nullptr; }, 2));
    const auto& lines = crashlytics->LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the claim broke"), std::string::npos);

    auto factory = scene.container.Resolve<IBasePopupFactory<DailyBonusPopup>>();
    // Made by the factory rather than the hub, so the test can hand Open a parameter of the wrong
    // type.
    DailyBonusPopup* wrong = factory->Create(scene.rootCanvas->PopupParent());
    try {
        // The exception has to leave the call itself. One held back in the returned task would let
        // the test run on into FAIL.
        auto opening = wrong->Open(std::string("Reward"));
        FAIL() << "opened";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid param type for DailyBonusPopup");
    }
}
