/*
 * Follows the daily bonus from the stored record to the finished claim on a clock the tests move
 * by hand. A scene is prepared and started, an offer is made through Start, and the popup
 * parameters it records carry the ClaimAction that the tests then run. A claim checks that its day
 * is still due, asks for the grant, collects it, and then advances and saves the record, raises
 * the event and closes the popup. The tests cover the edges of the time window, unreadable input,
 * segments, competing offers and failures at each request.
 */
#include <gtest/gtest.h>

#include "Service/DailyBonus/DailyBonusScene.h"
#include "Service/DynamicPopup/SegmentExtensions.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::Answer;
using TestSupport::BonusConfig;
using TestSupport::DailyBonusScene;

namespace {

// A record of `day` claims, the last on January `date` at hh:mm local time.
std::string StateAt(int day, int date, int hour, int minute) {
    // Pads by hand to get a valid ISO text: StateAt(3, 5, 8, 0) gives Day 3 and
    // "2026-01-05T08:00:00+01:00".
    return "{\"Day\":" + std::to_string(day) + ",\"LastClaimed\":\"2026-01-" + (date < 10 ? "0" : "") +
           std::to_string(date) + "T" + (hour < 10 ? "0" : "") + std::to_string(hour) + ":" +
           (minute < 10 ? "0" : "") + std::to_string(minute) + ":00+01:00\"}";
}

// A refusal also comes with status 200; only the filled "detail" member tells it from a grant.
std::string GrantAnswer(bool refused = false) {
    return refused ? R"({"user_id":"u1","user":null,"detail":{"status":"invalid_reward","message":"no"}})"
                   : R"({"user_id":"u1","user":null,"detail":null})";
}
// Carries a user record, which is what the service passes on to the scene's callback.
constexpr const char* CollectAnswer =
    R"({"user_id":"u1","collected":[],"user":{"user_id":"u1"},"errors":[]})";

} // namespace

// A claim on January 5 at 08:00 opens the next reward on January 6 at 10:00, not at 10:00 on the
// same day. The index 3 is due from that moment until just before January 7 at 10:00. At exactly
// that end nothing is due, and one tick later the run is lost and the index falls back to 0.
TEST(DailyBonusServiceTest, TheDueDayFollowsTheValidAndOverdueTimesOfTheLastClaim) {
    struct Case {
        int day, hour, minute, second;
        Ticks fraction;
        int due;
    };
    // Claimed day 3 on January 5 at 08:00; rewards from 10:00.
    const std::vector<Case> cases = {
        {6, 9, 59, 59, {}, -1},     {6, 10, 0, 0, {}, 3}, {7, 9, 59, 59, {}, 3}, {7, 10, 0, 0, {}, -1},
        {7, 10, 0, 0, Ticks{1}, 0}, {9, 12, 0, 0, {}, 0}, {5, 8, 30, 0, {}, -1},
    };
    DailyBonusScene scene;
    scene.Store(StateAt(3, 5, 8, 0));
    auto& service = scene.Start();
    ASSERT_TRUE(service.IsInitialized());
    // Asking for the next reward does not change the record, so one service serves all the cases,
    // even the last, which moves the clock back to January 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) +
                     ":" + std::to_string(c.second));
        scene.SetLocalTime(c.day, c.hour, c.minute, c.second, c.fraction);
        const auto [valid, due] = service.GetNextRewardTime();
        EXPECT_EQ(due, c.due);
        EXPECT_EQ(valid.ToLocalTime().ToIsoString(), "2026-01-06T10:00:00+01:00") << "in every case";
    }
}

TEST(DailyBonusServiceTest, AFreshRecordIsDueAtOnceAndAClaimJustBeforeMidnightIsValidAtMidnight) {
    DailyBonusScene scene(BonusConfig("00:00:00"));
    auto& service = scene.Start();
    // With no stored record the first reward is due whatever the time of day.
    EXPECT_EQ(service.GetNextRewardTime().second, 0);

    DailyBonusScene late(BonusConfig("00:00:00"));
    late.Store(StateAt(2, 5, 23, 59));
    auto& later = late.Start();
    late.SetLocalTime(5, 23, 59, 30);
    const auto [valid, due] = later.GetNextRewardTime();
    EXPECT_EQ(valid.ToLocalTime().ToIsoString(), "2026-01-06T00:00:00+01:00");
    EXPECT_EQ(due, -1);
    // Midnight is the first valid moment and already counts, so a claim made at 23:59 is followed
    // by the next one a minute later.
    late.SetLocalTime(6, 0, 0, 0);
    EXPECT_EQ(later.GetNextRewardTime().second, 2);
}

TEST(DailyBonusServiceTest, AConfigurationThatCannotBeReadLeavesTheServiceNotReady) {
    // Both neighbours of seven are tried, because the list of rewards must have exactly seven
    // entries.
    const nlohmann::json six = {{"RewardingTime", "10:00:00"}, {"Rewards", TestSupport::SevenRewards(6)}};
    const nlohmann::json eight = {{"RewardingTime", "10:00:00"}, {"Rewards", TestSupport::SevenRewards(8)}};
    // Member names are matched without regard to case, so this one must load.
    const nlohmann::json lowerCase = {{"rewardingtime", "10:00:00"},
                                      {"REWARDS", TestSupport::SevenRewards()}};
    struct Case {
        std::string name;
        std::optional<std::string> config;
        bool ready;
    };
    // "1.02:00:00" is a well-formed time span of 26 hours, but it is no time of day and is
    // rejected like unreadable text.
    const std::vector<Case> cases = {
        {"absent", std::nullopt, false},
        {"not JSON", "{\"RewardingTime\":", false},
        {"an array", "[]", false},
        {"six rewards", six.dump(), false},
        {"eight rewards", eight.dump(), false},
        {"a day and more", BonusConfig("1.02:00:00"), false},
        {"no time", BonusConfig("ten o'clock"), false},
        {"names in another case", lowerCase.dump(), true},
        {"seven rewards", BonusConfig(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        DailyBonusScene scene(c.config);
        auto& service = scene.Start();
        EXPECT_EQ(service.IsInitialized(), c.ready);
        EXPECT_EQ(scene.LoggedLoadFailure(), !c.ready);
        // Passing true offers even when nothing is due, yet it does not get past a service that is
        // not ready: the answer is false and no popup opens.
        EXPECT_EQ(scene.Finish(service.Start(true)), c.ready);
        EXPECT_EQ(scene.hub->opened.size(), c.ready ? 1u : 0u);
        if (c.ready) {
            EXPECT_EQ(service.Config()->RewardingTime, std::chrono::hours(10));
        }
    }
}

TEST(DailyBonusServiceTest, APlayerOutsideTheSegmentIsNeverOffered) {
    // The version is set for the whole process, so it has to be cleared at the end, or tests that
    // run later would still see 2.0.0.
    SegmentExtensions::SetCurrentVersionForTests("2.0.0");
    struct Case {
        std::string name;
        nlohmann::json segment;
        bool offered;
    };
    // Both version bounds are inclusive: 2.0.0 lies within a segment that begins and ends at
    // 2.0.0.
    const std::vector<Case> cases = {
        {"other players", {{"UserIds", {"u2"}}}, false},
        {"this player", {{"UserIds", {"u1", "u2"}}}, true},
        {"a newer version", {{"MinVersion", "2.1.0"}}, false},
        {"an older version", {{"MaxVersion", "1.9.0"}}, false},
        {"this version", {{"MinVersion", "2.0.0"}, {"MaxVersion", "2.0.0"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DailyBonusScene scene(BonusConfig("10:00:00", c.segment));
        auto& service = scene.Start();
        EXPECT_EQ(scene.Finish(service.Start(false)), c.offered);
        // The answer is false for two different reasons: after an offer the popup is still open,
        // and otherwise the segment keeps the player out even when an offer is forced.
        EXPECT_EQ(scene.Finish(service.Start(true)), false) << "one offer at a time";
        EXPECT_EQ(scene.hub->opened.size(), c.offered ? 1u : 0u);
    }
    SegmentExtensions::SetCurrentVersionForTests(std::nullopt);
}

TEST(DailyBonusServiceTest, StartWaitsForNoPopupAndOffersOneAtATime) {
    DailyBonusScene scene;
    scene.Store(StateAt(1, 5, 8, 0)); // nothing due until January 6 10:00
    auto& service = scene.Start();

    // With false the service offers only a reward that is due, so the task ends at once.
    EXPECT_FALSE(scene.Finish(service.Start(false))) << "nothing is due: it does not wait";

    scene.hub->currentPopup = true; // say, the reward popup
    // With true an offer is made although nothing is due. The first call waits for the current
    // popup to go away, and the second finds an offer already under way and ends with false
    // straight away.
    auto first = service.Start(true);
    auto second = service.Start(true);
    scene.backend.runtime.Advance(1);
    EXPECT_FALSE(first.IsCompleted()) << "waits while a popup is current";
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result()) << "the second offer is refused";
    scene.hub->currentPopup = false;
    EXPECT_TRUE(scene.Finish(std::move(first)));
    ASSERT_EQ(scene.hub->opened.size(), 1u);
    const DailyBonusParam& param = scene.hub->opened[0];
    // -1 tells the popup that no reward can be claimed yet; it still gets the time of the next
    // one.
    EXPECT_EQ(param.RewardDay, -1);
    EXPECT_EQ(param.NextRewardTime.ToLocalTime().ToIsoString(), "2026-01-06T10:00:00+01:00");
    EXPECT_EQ(param.DailyBonusConfig.Rewards.size(), 7u);
    EXPECT_FALSE(scene.Finish(service.Start(true))) << "refused while the popup is open";

    // A claim of a day that is not due grants nothing.
    scene.Finish(param.ClaimAction());
    // The claim sends no request and leaves the count alone, but it closes the popup all the same.
    EXPECT_TRUE(scene.Requests().empty());
    EXPECT_EQ(service.State()->Day, 1);
    EXPECT_EQ(scene.hub->closes, 1);
}

TEST(DailyBonusServiceTest, AClaimGrantsCollectsAdvancesSavesAndCloses) {
    DailyBonusScene scene;
    // Rewards repeat every seven claims: 8 % 7 is 1, the index of "day-2". The clock is then set
    // half an hour into the window that began on January 5 at 10:00.
    scene.Store(StateAt(8, 4, 8, 0)); // the ninth claim of a run, due from January 5 10:00
    auto& service = scene.Start();
    scene.SetLocalTime(5, 10, 30, 5);
    int raised = 0;
    // The record is looked up inside the listener, because only there can the test tell that
    // saving came before the event.
    auto subscription = service.OnDailyBonusClaimed.Subscribe([&] {
        ++raised;
        EXPECT_TRUE(scene.prefs->GetString(DailyBonusService::DailyBonusStateKey).find("\"Day\":9") !=
                    std::string::npos)
            << "saved before the event";
    });
    ASSERT_TRUE(scene.Finish(service.Start(false)));
    const DailyBonusParam param = scene.hub->opened.at(0);
    EXPECT_EQ(param.RewardDay, 1);
    EXPECT_EQ(param.NextRewardTime.ToLocalTime().ToIsoString(), "2026-01-05T10:00:00+01:00");

    // The answers are used in the order of the requests: first the grant, then the collect.
    scene.backend.transport->Queue({Answer(200, GrantAnswer()), Answer(200, CollectAnswer)});
    scene.Finish(param.ClaimAction());
    ASSERT_EQ(scene.Requests(), (std::vector<std::string>{"add_signed_reward", "collect"}));
    const auto grant = nlohmann::json::parse(scene.backend.transport->requests[0].body);
    EXPECT_EQ(grant["dry_run"], false);
    EXPECT_EQ(grant["signed_reward"]["reward_id"], "day-2") << "day 8 is the second of its cycle";
    const auto collect = nlohmann::json::parse(scene.backend.transport->requests[1].body);
    EXPECT_EQ(collect["user_id"], "u1");
    EXPECT_EQ(collect["to_collect"][0]["reward_id"], "day-2");
    EXPECT_EQ(scene.applied.size(), 1u);

    // Saved with the local time and offset of the claim itself, not the time at which the reward
    // became due.
    EXPECT_EQ(scene.prefs->GetString(DailyBonusService::DailyBonusStateKey),
              R"({"Day":9,"LastClaimed":"2026-01-05T10:30:05+01:00"})");
    EXPECT_EQ(raised, 1);
    // Analytics reports the day that was claimed, 8, while the saved record already counts 9.
    EXPECT_EQ(scene.ClaimedDay(), 8);
    EXPECT_EQ(scene.hub->closes, 1);
    EXPECT_EQ(service.GetNextRewardTime().second, -1);

    // A second claim from the same offer finds its day no longer due.
    scene.Finish(param.ClaimAction());
    // ClaimAction checks the time again when it is called, so the repeated claim sends nothing and
    // raises no event.
    EXPECT_EQ(scene.Requests().size(), 2u);
    EXPECT_EQ(raised, 1);
}

TEST(DailyBonusServiceTest, ARefusedOrFailedGrantStillAdvancesButOtherFailuresDoNot) {
    struct Case {
        std::string name;
        std::vector<Platform::HttpResponse> answers;
        std::vector<std::string> requests;
        bool advances;
    };
    // A refused grant skips the collect, yet the day counts as claimed. A status of 500 is tried
    // three times in all before the claim goes on without the reward, while the 404 from collect
    // is not repeated. Only an answer that cannot be parsed stops the claim before the record
    // changes.
    const std::vector<Case> cases = {
        {"refused", {Answer(200, GrantAnswer(true))}, {"add_signed_reward"}, true},
        {"grant fails",
         {Answer(500), Answer(500), Answer(500)},
         {"add_signed_reward", "add_signed_reward", "add_signed_reward"},
         true},
        {"collect fails",
         {Answer(200, GrantAnswer()), Answer(404, R"({"detail":{"status":"gone","message":"no"}})")},
         {"add_signed_reward", "collect"},
         true},
        {"an answer that is no record", {Answer(200, "[1, 2")}, {"add_signed_reward"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        DailyBonusScene scene;
        auto& service = scene.Start();
        ASSERT_TRUE(scene.Finish(service.Start(false)));
        scene.backend.transport->Queue(c.answers);
        auto claim = scene.hub->opened.at(0).ClaimAction();
        // Waits without Finish, because Finish would call Result and throw in the last case before
        // the checks below. The limit is 30 seconds on the manual clock instead of 10.
        ASSERT_TRUE(scene.backend.runtime.RunUntil([&] { return claim.IsCompleted(); }, 30));
        EXPECT_EQ(scene.Requests(), c.requests);
        // No case reaches a successful collect, so no user record is ever passed on.
        EXPECT_TRUE(scene.applied.empty());
        if (c.advances) {
            EXPECT_NO_THROW(claim.Result());
            EXPECT_EQ(service.State()->Day, 1);
            // The fresh record starts at 0, so this is a reported day of 0. The check for the
            // failing case asks instead whether there was an event at all.
            EXPECT_EQ(scene.ClaimedDay(), 0);
            EXPECT_EQ(scene.hub->closes, 1);
        } else {
            EXPECT_ANY_THROW(claim.Result()) << "reaches the popup's handler";
            EXPECT_EQ(service.State()->Day, 0);
            EXPECT_FALSE(scene.ClaimedDay());
            EXPECT_FALSE(scene.prefs->HasKey(DailyBonusService::DailyBonusStateKey));
        }
    }
}

TEST(DailyBonusServiceTest, AStoredRecordIsReadAsLocalTimeAndAnUnreadableOneStartsAgain) {
    {
        DailyBonusScene scene;
        // The UTC time is converted to the local zone, and the member names are accepted in
        // another case.
        scene.Store(R"({"day":2,"lastClaimed":"2026-01-04T07:00:00Z"})"); // 08:00 local
        auto& service = scene.Start();
        EXPECT_EQ(service.State()->Day, 2);
        EXPECT_EQ(service.State()->LastClaimed.ToIsoString(), "2026-01-04T08:00:00+01:00");
        // The claim of January 4 makes the next reward due from January 5 at 10:00, so this is the
        // first moment at which index 2 is given.
        scene.SetLocalTime(5, 10, 0);
        EXPECT_EQ(service.GetNextRewardTime().second, 2);
    }
    // Covers broken JSON, a wrong type, a negative count and a document that is no object.
    for (const std::string stored : {"not json", R"({"Day":"two"})", R"({"Day":-3})", "[]"}) {
        SCOPED_TRACE(stored);
        TestSupport::LogCapture log;
        DailyBonusScene scene;
        scene.Store(stored);
        auto& service = scene.Start();
        // Unlike an unreadable configuration, an unreadable record does not stop the service: it
        // logs the failure and begins again at day 0.
        EXPECT_TRUE(service.IsInitialized());
        EXPECT_TRUE(scene.LoggedLoadFailure());
        EXPECT_EQ(service.State()->Day, 0);
        ASSERT_TRUE(scene.Finish(service.Start(false)));
        scene.backend.transport->Queue({Answer(200, GrantAnswer()), Answer(200, CollectAnswer)});
        // A tick is 100 nanoseconds, so 1,250,000 ticks are 0.125 seconds, the fraction expected
        // in the saved text.
        scene.SetLocalTime(5, 9, 0, 0, Ticks{1'250'000});
        scene.Finish(scene.hub->opened.at(0).ClaimAction());
        EXPECT_EQ(scene.prefs->GetString(DailyBonusService::DailyBonusStateKey),
                  R"({"Day":1,"LastClaimed":"2026-01-05T09:00:00.125+01:00"})")
            << "overwritten by the claim, a fraction only when there is one";
    }
}
