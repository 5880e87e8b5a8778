/*
 * Runs the rewarded ads service against fake consent, ad, network, storage and backend objects
 * that one scene holds together. A typical test configures keys, sets what the fakes will answer,
 * calls Start and then moves simulated time with Advance or SetTime. Control goes from consent to
 * ad initialization, to one load per ad unit, to a show, and from there to the stored watch
 * counter and, for signed rewards, the backend. The configuration and the fakes' start-up answers
 * have to be in place before Start, because the consent chain and the first loads run from there.
 */
#include <gtest/gtest.h>

#include "Service/Ads/AdsScene.h"
#include "Service/Ads/RewardedAdLoader.h"
#include "support/LogCapture.h"

using namespace Platform;
using TestSupport::AdModel;
using TestSupport::AdsScene;
using TestSupport::Answer;

namespace {

// In these tests this text marks a configuration or a stored counter that could not be read. An ad
// request that fails is logged with other words, "Rewarded ad failed to load with error : ", so
// the two can be told apart.
constexpr const char* LoadFailure = "Failed to load rewarded ad with error : ";

} // namespace

// The chain runs from the consent update to the form, then to the permission to request ads, and
// only then to initialization and loading. Each failing row breaks one step and leaves the others
// in order: "update fails" still has canRequestAds true, so only the failed update can explain why
// no ads start.
TEST(DynamicAdsServiceTest, EachConsentStepThatFailsEndsTheChainAndLeavesEveryKeyUnavailable) {
    struct Case {
        std::string name;
        std::optional<std::string> updateError;
        bool consentRequired;
        std::optional<std::string> formError;
        bool canRequestAds;
        std::string logged; // in the crash reporter's lines or the log; empty: nothing
        bool adsStart;
    };
    const std::vector<Case> cases = {
        {"update fails", "No network", true, std::nullopt, true,
         "Failed to update consent info with error : No network", false},
        {"form fails", std::nullopt, true, "Form unavailable", true,
         "Failed to load consent form with error : Form unavailable", false},
        {"ads may not be requested", std::nullopt, true, std::nullopt, false, "", false},
        {"consent given", std::nullopt, true, std::nullopt, true, "", true},
        {"consent not required", std::nullopt, false, std::nullopt, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        AdsScene ads;
        ads.Configure({{AdsScene::Energy, AdModel("unit-e", 3, "01:00:00")},
                       {AdsScene::Hints, AdModel("unit-h", 3, "01:00:00")}});
        ads.consent->updateError = c.updateError;
        ads.consent->consentRequired = c.consentRequired;
        ads.consent->consentFormError = c.formError;
        ads.consent->canRequestAds = c.canRequestAds;
        ads.Start();
        ads.service->Init().Result(); // a second Init starts nothing
        // Leaves time for the loads to finish in the rows where ads start. In the other rows the
        // same wait shows that nothing starts late.
        ads.Advance(2);

        EXPECT_EQ(ads.consent->UpdatesRequested(), 1);
        EXPECT_EQ(ads.mobileAds->InitializeCalls(), c.adsStart ? 1 : 0);
        EXPECT_EQ(ads.CanShow(AdsScene::Energy), c.adsStart);
        EXPECT_EQ(ads.CanShow(AdsScene::Hints), c.adsStart);
        // A failure may be reported in either of two places, so finding it in one is enough. Rows
        // with an empty text are not checked for silence.
        if (!c.logged.empty()) {
            const auto& lines = ads.crashlytics->LogLines();
            const bool reported = std::find(lines.begin(), lines.end(), c.logged) != lines.end();
            EXPECT_TRUE(reported || log.Contains(c.logged)) << c.logged;
        }
        if (c.adsStart) {
            EXPECT_TRUE(ads.mobileAds->RaisesAdEventsOnMainThread());
            // Comparing whole vectors fixes the order as well as the values: AppLovin is
            // initialized before its do-not-sell flag is set. The row where consent is not
            // required expects the same flags as the row where it was given.
            EXPECT_EQ(
                ads.networks->Calls(),
                (std::vector<std::string>{"AppLovin.Initialize", "AppLovin.SetDoNotSell true",
                                          "Third.privacy.consent true", "Third.gdpr.consent true",
                                          "IronSource.SetConsent true", "IronSource.do_not_sell true"}));
            EXPECT_EQ(ads.mobileAds->LoadRequests(), (std::vector<std::string>{"unit-e", "unit-h"}));
        } else {
            EXPECT_TRUE(ads.networks->Calls().empty());
            EXPECT_TRUE(ads.mobileAds->LoadRequests().empty());
        }
    }
}

// Holding the form open stops the chain between the consent update and the first load. Five
// seconds pass without an ad, and a show asked for in that state has to answer false instead of
// waiting for the form.
TEST(DynamicAdsServiceTest, WhileTheConsentFormIsOnScreenNoKeyIsAvailable) {
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 3, "01:00:00")}});
    ads.consent->consentRequired = true;
    ads.consent->holdConsentForm = true;
    ads.Start();
    ads.Advance(5);
    EXPECT_FALSE(ads.CanShow(AdsScene::Hints));
    EXPECT_FALSE(ads.Show(AdsScene::Hints));

    // The remaining checks mean something only if a form was really open, hence the assert.
    // Closing it lets the chain go on, and the following second covers the load.
    ASSERT_TRUE(ads.consent->CloseConsentForm());
    ads.Advance(1);
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));
}

// The four answers are used in order, one per load. The second carries neither an ad nor an error,
// yet it lengthens the wait just as an error does; the fourth brings the ad and ends the series.
TEST(DynamicAdsServiceTest, FailedLoadsAreTriedAgainAfterADoublingWaitUntilAnAdComes) {
    TestSupport::LogCapture log;
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 3, "01:00:00")}});
    // Without load time, the gaps between requests consist almost wholly of the back-off wait.
    ads.mobileAds->loadSeconds = 0;
    ads.mobileAds->loadResults = {Ads::LoadResult::Error("No fill"), Ads::LoadResult::Nothing(),
                                  Ads::LoadResult::Error("Timeout"), Ads::LoadResult::Ad()};
    ads.Start(0);
    // When each load was asked, stepping frame by frame.
    std::vector<double> askedAt;
    // 60 * 20 frames of 1/60 s make 20 s, enough for the waits of 2 + 4 + 8 = 14 s and the few
    // frames in which answers arrive.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // The request count is compared before the frame advances, so a request is noted at the
        // start of the frame after it was made. That delay is the same for requests made while
        // stepping, so the differences stay right to within a frame.
        if (ads.mobileAds->LoadRequests().size() > askedAt.size())
            askedAt.push_back(ads.backend.runtime.GetClock().Now());
        ads.Advance(1.0 / 60);
    }
    ASSERT_EQ(askedAt.size(), 4u);
    // Each answer comes a frame after its request; then the wait of 2, 4 and 8 s.
    for (std::size_t i = 1; i < askedAt.size(); ++i) {
        // The shift gives the wait after the i-th failure: 2 s for i = 1, 4 s for i = 2 and 8 s
        // for i = 3.
        const double wait = double(1 << i);
        EXPECT_GE(askedAt[i] - askedAt[i - 1], wait) << i;
        // The slack of 0.1 s is six frames, which covers the answer's frame and rounding to whole
        // frames.
        EXPECT_LE(askedAt[i] - askedAt[i - 1], wait + 0.1) << i;
    }
    ads.Advance(1);
    EXPECT_EQ(log.Count("Rewarded ad failed to load with error : No fill"), 1);
    EXPECT_EQ(log.Count("Rewarded ad failed to load with error : Timeout"), 1);
    // The prefix is shared by both errors, so the total of 2 is "No fill" plus "Timeout" and
    // leaves no room for a line from the empty answer.
    EXPECT_EQ(log.Count("Rewarded ad failed to load with error : "), 2) << "a load with neither logs nothing";
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));
    // A further failure would have waited 16 s, so a minute is long enough to expose a retry that
    // was still pending.
    ads.Advance(60);
    EXPECT_EQ(ads.mobileAds->LoadRequests().size(), 4u) << "a loaded ad ends the retries";
}

// The delay is 2 to the power of the attempt, in seconds, with the exponent held at 21: attempt 3
// gives 8,000 ms, while 21 and 22 both give 2,097,152,000 ms. That value still fits a signed
// 32-bit integer, whose limit is 2,147,483,647; one more doubling would not. The row with a
// million attempts shows that the exponent is limited before it can overflow.
TEST(DynamicAdsServiceTest, TheBackOffStopsDoublingAtTwoToTheTwentyFirstSeconds) {
    struct Case {
        int attempts;
        long long milliseconds;
    };
    for (const auto& c : std::vector<Case>{{1, 2'000},
                                           {2, 4'000},
                                           {3, 8'000},
                                           {21, 2'097'152'000},
                                           {22, 2'097'152'000},
                                           {1'000'000, 2'097'152'000}})
        EXPECT_EQ(RewardedAdLoader::RetryDelayMilliseconds(c.attempts), c.milliseconds) << c.attempts;
}

// Once the allowed number of watches is reached, the key is blocked until the cooldown has passed
// since the latest one. In the first row the watches are at 10:00, 10:20 and 10:40, so the hour
// ends at 11:40. The check at 11:01 would pass if the hour ran from the first watch, and those at
// 11:39 and 11:41 enclose the real end.
TEST(DynamicAdsServiceTest, MaxCountWatchesAreAllowedThenTheKeyWaitsForTheCooldownFromTheLastWatch) {
    struct Watch {
        int hour, minute;
    };
    struct Check {
        int hour, minute;
        bool available;
    };
    struct Case {
        std::string name;
        std::optional<int> maxCount;
        std::optional<std::string> cooldown;
        std::vector<Watch> watches;
        std::vector<Check> checks;
    };
    // Without a cooldown the limit has no effect, so MaxCount 1 still lets three watches through.
    // In "1.00:00:00" the leading 1 is a day, so 23:59 on the same date is too early. With
    // fractions, the last watch at 10:05 plus 10 minutes and half a second ends just after 10:15,
    // between the two checks.
    const std::vector<Case> cases = {
        {"three an hour, from the last watch",
         3,
         "01:00:00",
         {{10, 0}, {10, 20}, {10, 40}},
         {{10, 41, false}, {11, 1, false}, {11, 39, false}, {11, 41, true}}},
        {"no MaxCount behaves like one",
         std::nullopt,
         "00:30:00",
         {{10, 0}},
         {{10, 29, false}, {10, 31, true}}},
        {"MaxCount 0 behaves like one", 0, "1.00:00:00", {{10, 0}}, {{23, 59, false}}},
        {"no cooldown: no limit", 1, std::nullopt, {{10, 0}, {10, 1}, {10, 2}}, {{10, 3, true}}},
        {"a cooldown with fractions",
         2,
         "00:10:00.5000000",
         {{10, 0}, {10, 5}},
         {{10, 14, false}, {10, 16, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsScene ads;
        ads.Configure({{AdsScene::Hints, AdModel("unit-h", c.maxCount, c.cooldown)}});
        // The clock is put before the first watch at 10:00, so time only moves forward within a
        // row.
        ads.SetTime(9, 0);
        ads.Start();
        for (const auto& watch : c.watches) {
            ads.SetTime(watch.hour, watch.minute);
            // Each listed watch must succeed, so a row may list only watches that its limit
            // allows.
            EXPECT_TRUE(ads.Show(AdsScene::Hints)) << watch.hour << ":" << watch.minute;
            ads.Advance(1); // the next ad loads
        }
        // The checks share one scene, and a check after the cooldown can reset the stored counter.
        // For that reason a row's available check comes last.
        for (const auto& check : c.checks) {
            ads.SetTime(check.hour, check.minute);
            EXPECT_EQ(ads.CanShow(AdsScene::Hints), check.available) << check.hour << ":" << check.minute;
        }
    }
}

// The counter goes from 1, past a closed ad that leaves it at 1, to 2, which is MaxCount. Only
// then is the service rebuilt, so the block seen after the restart can come only from what was
// stored.
TEST(DynamicAdsServiceTest, TheWatchCounterSurvivesARestartAndAShowWithoutRewardLeavesItAlone) {
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 2, "01:00:00")}});
    ads.SetTime(10, 0);
    ads.Start();
    EXPECT_TRUE(ads.Show(AdsScene::Hints));
    ads.Advance(1);
    ads.mobileAds->showOutcome = Ads::ShowOutcome::Closed;
    EXPECT_FALSE(ads.Show(AdsScene::Hints));
    // The stored state is optional, so its presence is asserted before the next line reads through
    // it.
    ASSERT_TRUE(ads.Stored(AdsScene::Hints));
    EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 1);

    ads.mobileAds->showOutcome = Ads::ShowOutcome::Rewarded;
    EXPECT_TRUE(ads.Show(AdsScene::Hints));
    ads.Advance(1);
    // The counter has to be in the store before the objects are dropped, as the next run has
    // nothing else to read it from.
    ASSERT_TRUE(ads.prefs->Save());

    // The next run reads the counter from the same store.
    ads.service.reset();
    ads.prefs.reset();
    ads.prefs = std::make_shared<PlayerPrefs>(ads.dir / "prefs.sqlite");
    ads.SetTime(10, 30);
    ads.Start();
    EXPECT_FALSE(ads.CanShow(AdsScene::Hints)) << "two watches were counted before the restart";
    ads.SetTime(11, 1);
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));
    // No ad was shown after the restart, so the 0 comes from the end of the cooldown alone and not
    // from a new watch.
    EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 0) << "the reset is stored";
}

// The broken text is stored before Start, so the service meets it on its first read. It names a
// count of 1, which equals MaxCount; that the key is still available shows that nothing of the
// broken record is kept.
TEST(DynamicAdsServiceTest, AnUnreadableStoredCounterStartsAgainAndIsOverwrittenByTheNextWatch) {
    TestSupport::LogCapture log;
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 1, "01:00:00")}});
    ads.prefs->SetString(AdsScene::Hints, "{\"Count\": 1,");
    ads.Start();
    EXPECT_TRUE(log.Contains(LoadFailure));
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));
    EXPECT_TRUE(ads.Show(AdsScene::Hints));
    ASSERT_TRUE(ads.Stored(AdsScene::Hints)) << ads.prefs->GetString(AdsScene::Hints);
    EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 1);
}

// A key with no configuration is a normal state and logs nothing, while text that is present but
// unreadable is logged. In both cases the key stays known to the service, so a show request still
// produces its analytics event.
TEST(DynamicAdsServiceTest, AMalformedOrMissingConfigurationLeavesTheKeyUnavailable) {
    struct Case {
        std::string name;
        std::map<std::string, std::string> config;
        bool logged;
    };
    // The last two rows have a readable ad unit and one bad member. The bad member makes the whole
    // entry unusable, so no load is asked for unit "u" either.
    const std::vector<Case> cases = {
        {"no key", {}, false},
        {"not JSON", {{AdsScene::Hints, "{\"AndroidAdUnitId\": "}}, true},
        {"not an object", {{AdsScene::Hints, "[1, 2]"}}, true},
        {"a cooldown that is no time span",
         {{AdsScene::Hints, R"({"AndroidAdUnitId": "u", "Cooldown": "soon"})"}},
         true},
        {"a count that is no number",
         {{AdsScene::Hints, R"({"AndroidAdUnitId": "u", "MaxCount": "many"})"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        AdsScene ads;
        ads.Configure(c.config);
        ads.Start();
        EXPECT_EQ(log.Contains(LoadFailure), c.logged);
        EXPECT_FALSE(ads.CanShow(AdsScene::Hints));
        EXPECT_FALSE(ads.service->GetSignedReward(AdsScene::Hints));
        EXPECT_FALSE(ads.Show(AdsScene::Hints));
        EXPECT_EQ(ads.ShowEvents(AdsScene::Hints), 1) << "the show request is logged all the same";
        EXPECT_TRUE(ads.mobileAds->LoadRequests().empty());
    }
}

// The entry ending in "_a" is used though the one ending in "_b" is listed first, so the order of
// names decides and not the order of writing. The "_b" entry has no cooldown, so the block after
// one watch also proves that the lower-case "cooldown" of "_a" was read.
TEST(DynamicAdsServiceTest, MembersMatchWithoutRegardToCaseAndTheFirstKeyWithThePrefixCounts) {
    AdsScene ads;
    ads.Configure(
        {{"rewarded_ad_hints_b", AdModel("unit-b", 1, std::nullopt)},
         {"rewarded_ad_hints_a", R"({"androidadunitid": "unit-a", "MAXCOUNT": 1, "cooldown": "00:05:00"})"}});
    ads.Start();
    EXPECT_EQ(ads.mobileAds->LoadRequests(), std::vector<std::string>{"unit-a"});
    EXPECT_TRUE(ads.Show(AdsScene::Hints));
    ads.Advance(1);
    EXPECT_FALSE(ads.CanShow(AdsScene::Hints)) << "the cooldown of the lower-case member applies";
}

// Unlike a known key that merely lacks a configuration, a key the service does not know leaves no
// show event behind.
TEST(DynamicAdsServiceTest, AnUnknownKeyAnswersFalseAndLogsNothing) {
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 1, std::nullopt)}});
    ads.Start();
    EXPECT_FALSE(ads.CanShow("rewarded_ad_gold"));
    EXPECT_FALSE(ads.Show("rewarded_ad_gold"));
    EXPECT_TRUE(ads.analytics->Events().empty());
}

// Ads belong to the ad unit and counters to the key. One watch through energy therefore takes the
// ad away from hints as well, but only energy's count goes up.
TEST(DynamicAdsServiceTest, TwoKeysOnOneAdUnitShareTheLoadedAdButKeepTheirOwnCounts) {
    AdsScene ads;
    ads.Configure({{AdsScene::Energy, AdModel("shared", 1, "01:00:00")},
                   {AdsScene::Hints, AdModel("shared", 2, "01:00:00")}});
    // A slow load makes the gap between the used ad and its successor long enough to be checked.
    ads.mobileAds->loadSeconds = 3;
    ads.Start();
    ads.Advance(3);
    EXPECT_EQ(ads.mobileAds->LoadRequests(), std::vector<std::string>{"shared"});
    EXPECT_TRUE(ads.CanShow(AdsScene::Energy));
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));

    EXPECT_TRUE(ads.Show(AdsScene::Energy));
    EXPECT_FALSE(ads.CanShow(AdsScene::Energy));
    EXPECT_FALSE(ads.CanShow(AdsScene::Hints)) << "the one ad is used up until the next has loaded";
    // Half a second more than the load takes. From here an ad is ready again, so energy's false
    // answer can come only from its own limit of one watch an hour.
    ads.Advance(3.5);
    EXPECT_EQ(ads.mobileAds->LoadRequests().size(), 2u);
    EXPECT_FALSE(ads.CanShow(AdsScene::Energy)) << "energy waits for its cooldown";
    EXPECT_TRUE(ads.CanShow(AdsScene::Hints));
    EXPECT_EQ(ads.Stored(AdsScene::Energy)->Count, 1);
    // A key has no stored state at all before its first counted watch.
    EXPECT_FALSE(ads.Stored(AdsScene::Hints));
}

// The reward decides everything: with it the watch is stored, the ad destroyed and another load
// requested; without it all three stay as they were. In the last row the fake would grant a
// reward, but the ad cannot be shown, so that outcome is never reached.
TEST(DynamicAdsServiceTest, OnlyAnEarnedRewardCountsUsesUpTheAdAndLoadsTheNext) {
    struct Case {
        Ads::ShowOutcome outcome;
        bool showable;
        bool watched;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {Ads::ShowOutcome::Rewarded, true, true, ""},
        {Ads::ShowOutcome::Closed, true, false, ""},
        {Ads::ShowOutcome::Failed, true, false, "Rewarded ad failed to show with error : Renderer lost"},
        {Ads::ShowOutcome::Rewarded, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.outcome)) + (c.showable ? "" : " not showable"));
        TestSupport::LogCapture log;
        AdsScene ads;
        ads.Configure({{AdsScene::Hints, AdModel("unit-h", 5, "01:00:00")}});
        ads.mobileAds->showOutcome = c.outcome;
        ads.mobileAds->showError = "Renderer lost";
        ads.Start();
        ASSERT_TRUE(ads.CanShow(AdsScene::Hints));
        // The factory hands out the loader the service itself uses for this unit, which is why
        // changing its ad below affects the show.
        auto* loader = ads.service->ADLoaderFactory("unit-h").get();
        // Holding the ad here allows it to be compared and inspected after the loader has let go
        // of it.
        const auto ad = loader->GetRewardedAd();
        ad->canShow = c.showable;

        EXPECT_EQ(ads.Show(AdsScene::Hints), c.watched);
        EXPECT_EQ(ads.ShowEvents(AdsScene::Hints), 1);
        EXPECT_EQ(ads.Stored(AdsScene::Hints).has_value(), c.watched);
        // Two requests are the first load and the one for the successor; one means that the first
        // ad is still in use.
        EXPECT_EQ(ads.mobileAds->LoadRequests().size(), c.watched ? 2u : 1u);
        EXPECT_EQ(loader->GetRewardedAd() == ad, !c.watched) << "a show without reward keeps its ad";
        EXPECT_EQ(ad->IsDestroyed(), c.watched);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        ads.Advance(5);
        EXPECT_EQ(ads.Stored(AdsScene::Hints).has_value(), c.watched) << "later events change nothing";
    }
}

// The guard covers the whole service and not one key: energy has its own loaded ad and is refused
// as well. The refusal is immediate, so the task is complete without any time passing.
TEST(DynamicAdsServiceTest, ASecondShowWhileOneRunsAnswersFalseAtOnce) {
    AdsScene ads;
    ads.Configure({{AdsScene::Energy, AdModel("unit-e", 5, "01:00:00")},
                   {AdsScene::Hints, AdModel("unit-h", 5, "01:00:00")}});
    ads.Start();
    // ShowAd is called directly because the test needs the task while it is still running.
    auto first = ads.service->ShowAd(AdsScene::Hints);
    ads.Advance(0.2);
    for (const char* key : {AdsScene::Hints, AdsScene::Energy}) {
        auto second = ads.service->ShowAd(key);
        ASSERT_TRUE(second.IsCompleted()) << key;
        EXPECT_FALSE(second.Result()) << key;
    }
    EXPECT_TRUE(ads.Finish(std::move(first)));
    EXPECT_EQ(ads.mobileAds->ShowsStarted(), 1);
    EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 1);
    EXPECT_FALSE(ads.Stored(AdsScene::Energy));
    ads.Advance(1);
    EXPECT_TRUE(ads.Show(AdsScene::Energy)) << "once the first show ended, the next may run";
}

// The dry run decides whether the key is offered, and the real grant follows the watch. CanShow
// and Show together make only one dry run, which is why the full row has three requests and not
// four. A refused grant skips the collect but neither fails the show nor takes back the watch.
TEST(DynamicAdsServiceTest, TheSignedRewardIsCheckedInADryRunThenGrantedAndCollected) {
    struct Case {
        std::string name;
        std::vector<HttpResponse> answers; // dry run, grant, collect
        bool canShow;
        std::vector<std::string> requests;
        bool applied;
    };
    // The collect's answer carries this user data, and only the row that reaches the collect
    // expects it to be applied.
    const std::string user = R"("user": {"user_id": "u1", "hint_charge_info": {"hint_charge_amount": 9}})";
    const std::vector<Case> cases = {
        {"granted and collected",
         {Answer(200, "{}"), Answer(200, R"({"detail": null})"), Answer(200, "{" + user + "}")},
         true,
         {"add_signed_reward", "add_signed_reward", "collect"},
         true},
        {"grant refused",
         {Answer(200, "{}"),
          Answer(200, R"({"detail": {"status": "reward_already_pending", "message": "m"}})")},
         true,
         {"add_signed_reward", "add_signed_reward"},
         false},
        {"dry run refused",
         {Answer(200, R"({"detail": {"status": "invalid_reward", "message": "m"}})")},
         false,
         {"add_signed_reward"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsScene ads;
        ads.Configure({{AdsScene::Hints, AdModel("unit-h", 5, "01:00:00", true)}});
        // Answers are taken in order, one per request, and are queued before Start so that the dry
        // run finds the first one.
        ads.backend.transport->Queue(c.answers);
        ads.Start();
        ASSERT_TRUE(ads.service->GetSignedReward(AdsScene::Hints));
        EXPECT_EQ(ads.service->GetSignedReward(AdsScene::Hints)->reward_id, "ad-hints");
        EXPECT_EQ(ads.CanShow(AdsScene::Hints), c.canShow);
        if (c.canShow) {
            EXPECT_TRUE(ads.Show(AdsScene::Hints));
            EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 1) << "the watch counts whatever the grant";
        }
        EXPECT_EQ(ads.Requests(), c.requests);
        EXPECT_EQ(ads.applied.size(), c.applied ? 1u : 0u);
        // Only the fully granted row makes three requests: index 0 is the dry run, index 1 the
        // grant and the last one the collect.
        if (c.requests.size() == 3) {
            const auto body = nlohmann::json::parse(ads.backend.transport->requests.back().body);
            EXPECT_EQ(body["user_id"], "u1");
            ASSERT_EQ(body["to_collect"].size(), 1u);
            EXPECT_EQ(body["to_collect"][0]["reward_id"], "ad-hints");
            const auto grant = nlohmann::json::parse(ads.backend.transport->requests[1].body);
            EXPECT_EQ(grant["dry_run"], false);
        }
    }
}

// A server error differs from a refusal: it reaches the caller as an exception from the task. The
// watch was stored before the grant was asked for, so the count remains 1.
TEST(DynamicAdsServiceTest, AFailedGrantFailsTheShowAfterTheWatchWasCounted) {
    AdsScene ads;
    ads.Configure({{AdsScene::Hints, AdModel("unit-h", 5, "01:00:00", true)}});
    ads.Start();
    // Set after Start, so the failure does not touch requests made during start-up.
    ads.backend.transport->fallback = Answer(500, R"({"detail": "down"})");
    auto show = ads.service->ShowAd(AdsScene::Hints);
    // The task is run to its end without reading the result, so that the exception appears in the
    // next line, where it is expected.
    ASSERT_TRUE(ads.backend.runtime.RunUntil([&] { return show.IsCompleted(); }, 30));
    EXPECT_ANY_THROW(show.Result());
    EXPECT_EQ(ads.Stored(AdsScene::Hints)->Count, 1);
    EXPECT_EQ(ads.ShowEvents(AdsScene::Hints), 1);
    ads.backend.transport->fallback = Answer(200, "{}");
    ads.Advance(1);
    EXPECT_TRUE(ads.Show(AdsScene::Hints)) << "a failed show does not block the next";
}
