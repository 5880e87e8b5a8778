// The whole program against the local backend on the manual clock in a fixed local zone: the daily
// bonus offered after the pending rewards, claimed, and offered again (or not) on later starts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Core/UI/DailyBonus/DailyBonusBlockView.h"
#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/DailyBonus/DailyBonusService.h"
#include "support/LocalZone.h"
#include "support/MainScreenFixture.h"

using namespace Platform;
using TestSupport::GameHarness;
using TestSupport::PlayerId;

namespace {

constexpr const char* BonusPath = "RootCanvas/Popups/DailyBonusPopup";
constexpr const char* RewardPath = "RootCanvas/Popups/RewardablePopupView";

// Day d's reward: 10 × d gold.
std::string Config(const nlohmann::json& segment = nullptr) {
    nlohmann::json rewards = nlohmann::json::array();
    for (int i = 1; i <= 7; ++i)
        rewards.push_back({{"reward_source", "daily_bonus"},
                           {"reward_id", "daily-" + std::to_string(i)},
                           {"many_collects", true},
                           {"skus", {{{"sku_id", "gold"}, {"sku_type", "gold"}, {"amount", 10 * i}}}}});
    nlohmann::json bonus = {{"RewardingTime", "10:00:00"}, {"Rewards", rewards}};
    // Without a segment the key is left out altogether rather than written as null.
    if (!segment.is_null()) bonus["Segment"] = segment;
    return nlohmann::json{{"daily_bonus_config", bonus}}.dump();
}

// January 2026 at local time (+01:00).
std::chrono::system_clock::time_point LocalTime(int day, int hour, int minute, int second = 0) {
    return DateTime::FromParts(2026, 1, day, hour, minute, second, {}, 60)->ToSystemClock();
}

// Starts the game signed in as one fixed player, with the calendar at 09:00 on 5 January, an hour
// before the configured rewarding time. Tests move the calendar, restart the game and reach the
// main screen again to play through later days; the stored bonus record carries over from one
// start to the next.
class DailyBonusOnLocalBackend : public ::testing::Test {
protected:
    explicit DailyBonusOnLocalBackend(const std::string& config = Config())
        : game({.configJson = config, .withBackend = true, .dataDir = SignedIn(folder)}) {
        game.runtime.Manual()->SetCalendarNow(LocalTime(5, 9, 0));
    }
    // Called from the constructor's initialiser list, so the sign-in data is on disk before the
    // game is built on that directory.
    static std::filesystem::path SignedIn(TestSupport::TempDir& dir) {
        const auto path = dir.Path() / "data";
        GameHarness::SignInBeforeStart(path, PlayerId);
        return path;
    }
    void SetUp() override { game.backend->SeedElements(PlayerId, 0); }

    // The calendar, when given, is set as the player taps "Tap to continue".
    void ReachMainScreen(std::optional<std::chrono::system_clock::time_point> at = std::nullopt) {
        // The calendar moves only after loading and before the main screen is entered, so the
        // daily bonus is judged by the new time.
        ASSERT_TRUE(TestSupport::LoadAsGuest(game));
        if (at) game.runtime.Manual()->SetCalendarNow(*at);
        ASSERT_NE(TestSupport::EnterMainScreen(game), nullptr);
    }
    // Returns null when the popup has not appeared in the given seconds, so callers assert on the
    // result before using it.
    DailyBonusPopup* WaitForBonus(double seconds = 10) {
        game.RunUntil([&] { return game.Find<DailyBonusPopup>(BonusPath) != nullptr; }, seconds);
        return game.Find<DailyBonusPopup>(BonusPath);
    }
    // Reads the balance straight from the backend's player record, not from what the screen shows.
    // ModifyPlayer serves here as a reader: the callback only copies the amount out.
    int Gold() {
        int gold = 0;
        game.backend->ModifyPlayer(PlayerId,
                                   [&](nlohmann::ordered_json& p) { gold = p["gold_info"]["gold_amount"]; });
        return gold;
    }
    std::string Stored() {
        return game.Container().Resolve<PlayerPrefs>()->GetString(DailyBonusService::DailyBonusStateKey);
    }
    // Asks for activeInHierarchy, so a claim button under a hidden parent does not count as
    // claimable.
    static bool Claimable(DailyBonusBlockView& block) {
        return block.claimButton->Object().activeInHierarchy() && !block.claimedIcon->activeSelf();
    }
    // A claimed block shows its icon and hides both the claim button and the reward, so all three
    // are checked.
    static bool Claimed(DailyBonusBlockView& block) {
        return block.claimedIcon->activeSelf() && !block.claimButton->Object().activeSelf() &&
               !block.rewardContainer->activeSelf();
    }
    static int ClaimableCount(DailyBonusPopup& popup) {
        int count = 0;
        for (auto& block : popup.dailyBonusBlockViews)
            count += block->claimButton->Object().activeSelf();
        return count;
    }
    static int ClaimedCount(DailyBonusPopup& popup) {
        int count = 0;
        for (auto& block : popup.dailyBonusBlockViews)
            count += block->claimedIcon->activeSelf();
        return count;
    }
    // The day in the event counts from zero: the first claim is day 0 and the ninth is day 8. The
    // name is tested before std::get, which would throw on a parameter of another type.
    int ClaimEvents(int day) {
        int count = 0;
        for (const auto& event : game.game->Platform().analytics->Events())
            count += event.name == "daily_bonus_claimed" && event.parameters.size() == 1 &&
                     event.parameters[0].name == "day" &&
                     std::get<std::int64_t>(event.parameters[0].value) == day;
        return count;
    }

    // The order of these members matters. The game is declared last because its initialiser
    // already uses the folder, and because members are destroyed in reverse, so the zone, the log
    // and the folder outlast it.
    TestSupport::LocalZone zone;
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    GameHarness game;
};

} // namespace

// Follows one player through four starts: claim on the 5th, too early on the 6th, due but left
// unclaimed on the 6th, and too late on the 7th.
TEST_F(DailyBonusOnLocalBackend, OffersEachDayAfterThePendingRewardsAndStartsANewRunAfterAMissedDay) {
    // The gift has to be in the player's record before loading, so that it is pending when the
    // main screen opens.
    game.backend->ModifyPlayer(PlayerId, [](nlohmann::ordered_json& p) {
        p["rewards_to_collect"] = nlohmann::ordered_json::parse(
            R"([{"reward_source": "gift", "reward_id": "welcome", "many_collects": false,
                 "skus": [{"sku_id": "gold", "sku_type": "gold", "amount": 5, "metadata": null}]}])");
    });
    ReachMainScreen();
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(RewardPath) != nullptr; }, 10));
    game.Advance(2);
    EXPECT_EQ(game.Find(BonusPath), nullptr) << "waits for the pending reward's popup";
    ASSERT_TRUE(game.Tap(std::string(RewardPath) + "/Panel/ClaimButton"));

    DailyBonusPopup* popup = WaitForBonus();
    ASSERT_NE(popup, nullptr);
    game.Advance(0.5);
    ASSERT_EQ(popup->dailyBonusBlockViews.size(), 7u);
    EXPECT_EQ(popup->dailyBonusBlockViews[0]->titleText->text, "Day 1");
    EXPECT_EQ(popup->dailyBonusBlockViews[6]->titleText->text, "Day 7");
    EXPECT_TRUE(Claimable(*popup->dailyBonusBlockViews[0]));
    EXPECT_EQ(ClaimableCount(*popup), 1);
    EXPECT_EQ(ClaimedCount(*popup), 0);
    // A fresh record counts down to the next 10:00, an hour away (less the frames run).
    EXPECT_EQ(popup->NextRewardTime().ToLocalTime().ToIsoString(), "2026-01-05T10:00:00+01:00");
    // Searching with rfind from position 0 is a prefix test; the seconds are left open because
    // they depend on the frames run.
    EXPECT_EQ(popup->timerText->text.rfind("Time to next reward: 00:59:", 0), 0u) << popup->timerText->text;

    const int before = Gold();
    game.Tap(popup->dailyBonusBlockViews[0]->claimButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(BonusPath) == nullptr; }, 10));
    EXPECT_EQ(Gold(), before + 10);
    EXPECT_EQ(ClaimEvents(0), 1);
    // The stored Day is the number of claims made, so it reads 1 here while the event above
    // carried 0.
    EXPECT_EQ(Stored().rfind(R"({"Day":1,"LastClaimed":"2026-01-05T09:00:)", 0), 0u) << Stored();

    // The next day before the rewarding time: nothing.
    game.Restart();
    ReachMainScreen(LocalTime(6, 9, 59, 59));
    game.Advance(3);
    EXPECT_EQ(game.Find(BonusPath), nullptr);

    // From 10:00: day 2, day 1 claimed; left unclaimed.
    game.Restart();
    // One second later than the start before, and the bonus is due. One claim is stored, so block
    // 0 shows as claimed and block 1 is on offer.
    ReachMainScreen(LocalTime(6, 10, 0));
    popup = WaitForBonus();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Claimed(*popup->dailyBonusBlockViews[0]));
    EXPECT_TRUE(Claimable(*popup->dailyBonusBlockViews[1]));
    EXPECT_EQ(ClaimableCount(*popup), 1);

    // Two days after the claim's rewarding time: a new run, day 1 again.
    game.Restart();
    // The claim of the 5th could be followed up from 10:00 on the 6th until 10:00 on the 7th. One
    // second past that the run is broken, so the offer goes back to the first block and no block
    // is marked claimed.
    ReachMainScreen(LocalTime(7, 10, 0, 1));
    popup = WaitForBonus();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Claimable(*popup->dailyBonusBlockViews[0]));
    EXPECT_EQ(ClaimedCount(*popup), 0);
}

// With seven rewards the blocks repeat: after eight claims, 8 modulo 7 is 1, so the second block
// is on offer with 20 gold and the first is shown as claimed.
TEST_F(DailyBonusOnLocalBackend, TheNinthClaimGrantsTheSecondRewardAndTwoOffersOpenOnePopup) {
    ReachMainScreen();
    ASSERT_NE(WaitForBonus(), nullptr);
    // Eight claims in a row, the last two days ago, so due until today 10:00.
    game.Container().Resolve<PlayerPrefs>()->SetString(
        DailyBonusService::DailyBonusStateKey, R"({"Day":8,"LastClaimed":"2026-01-03T09:00:00+01:00"})");
    // The restart makes the game read the record just written in place of the one from the first
    // start.
    game.Restart();
    ReachMainScreen();
    DailyBonusPopup* popup = WaitForBonus();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Claimable(*popup->dailyBonusBlockViews[1]));
    EXPECT_EQ(ClaimedCount(*popup), 1) << "day 1 of the second cycle is claimed";
    const int before = Gold();
    game.Tap(popup->dailyBonusBlockViews[1]->claimButton->Object());
    // A second tap on the same button must not claim again: the gold rises by 20, not 40, and one
    // event is logged.
    game.Tap(popup->dailyBonusBlockViews[1]->claimButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(BonusPath) == nullptr; }, 10));
    EXPECT_EQ(Gold(), before + 20);
    EXPECT_EQ(ClaimEvents(8), 1);
    EXPECT_EQ(Stored().rfind(R"({"Day":9,)", 0), 0u) << Stored();

    // On demand, while nothing is due: one popup, no block to claim, a countdown to tomorrow 10:00.
    auto service = game.Container().Resolve<DailyBonusService>();
    // Both calls are made before any frame runs. The first opens the popup and yields true; the
    // second yields false and adds nothing to the stack.
    auto first = service->Start(true);
    auto second = service->Start(true);
    popup = WaitForBonus();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(game.Container().Resolve<PopupHub>()->StackCount(), 1u);
    EXPECT_EQ(ClaimableCount(*popup), 0);
    EXPECT_EQ(ClaimedCount(*popup), 0) << "nothing is due: no block is marked claimed";
    // Today's claim was made at 09:00, yet the countdown skips today's 10:00 and runs to
    // tomorrow's. A fresh record, as in the test above, counts down to 10:00 today.
    EXPECT_EQ(popup->NextRewardTime().ToLocalTime().ToIsoString(), "2026-01-06T10:00:00+01:00");
}

namespace {

// The same fixture with a segment that lists one other user id, so the signed-in player is not in
// it.
class DailyBonusOutsideSegment : public DailyBonusOnLocalBackend {
protected:
    DailyBonusOutsideSegment() : DailyBonusOnLocalBackend(Config({{"UserIds", {"another-player"}}})) {}
};

} // namespace

TEST_F(DailyBonusOutsideSegment, APlayerOutsideTheSegmentNeverSeesThePopup) {
    ReachMainScreen();
    game.Advance(3);
    EXPECT_EQ(game.Find(BonusPath), nullptr);
    // Asking on demand opens the popup even when nothing is due, as the ninth-claim test shows,
    // but it does not get past the segment: the call completes with false.
    auto offer = game.Container().Resolve<DailyBonusService>()->Start(true);
    game.Advance(1);
    ASSERT_TRUE(offer.IsCompleted());
    EXPECT_FALSE(offer.Result());
    EXPECT_EQ(game.Find(BonusPath), nullptr);
}
