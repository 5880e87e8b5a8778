/*
 * Plays rewarded ads in the whole game against a local backend and follows one hint reward from
 * the dry run to the player's record. The fixture signs the player in, starts the game with one
 * configured key and offers helpers that read the backend's record, its served paths and the
 * analytics events. The test is one long sequence: a granted watch, a watch whose grant is
 * refused, then a key without configuration. Its counts are running totals, so each phase builds
 * on the ones before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Platform/Ads/MobileAds.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/User/UserService.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using namespace Platform;
using TestSupport::GameHarness;

namespace {

// Sign-in, seeding and record lookups have to use the same player, or the checks would read
// another record.
constexpr const char* Player = "ads-player";

// Used both in the configuration and, later, as a reward already waiting in the record. Sharing
// one definition makes the two match, which is what the refusal depends on. The amount of 2 is the
// gain checked below.
const nlohmann::json HintReward = {
    {"reward_source", "rewarded_ad"},
    {"reward_id", "rewarded_ad_hints"},
    {"skus", {{{"sku_id", "ad_hint"}, {"sku_type", "hint_charge"}, {"amount", 2}}}},
    {"many_collects", false}};

// MaxCount 5 is well above the two watches of the test, so the cooldown never gets in the way.
std::string Config() {
    const nlohmann::json model = {{"AndroidAdUnitId", "local-hints"},
                                  {"MaxCount", 5},
                                  {"Cooldown", "01:00:00"},
                                  {"signed_reward", HintReward}};
    return nlohmann::json{{DynamicAdsService::RewardedAdHintKey, model}}.dump();
}

struct RewardedAdsOnLocalBackend : ::testing::Test {
    // Members are destroyed in reverse order, so the game goes before the folder that holds its
    // data.
    TestSupport::TempDir folder;
    std::unique_ptr<GameHarness> game;

    // The sign-in is written to the data folder before the game is built on that folder, so the
    // game starts with the player known. Seeding comes last because it needs the running backend.
    void SetUp() override {
        GameHarness::SignInBeforeStart(folder.Path() / "data", Player);
        game = std::make_unique<GameHarness>(GameHarness::Options{
            .configJson = Config(), .withBackend = true, .dataDir = folder.Path() / "data"});
        game->backend->SeedElements(Player, 0);
    }

    // Steps the game until the task ends. The task is taken by value, so a named one has to be
    // moved in.
    template <class T> T Finish(Task<T> task) {
        EXPECT_TRUE(game->RunUntil([&] { return task.IsCompleted(); }, 30));
        return task.Result();
    }
    nlohmann::json Record() {
        nlohmann::json record;
        // The modifying call is used here only to read: the callback copies the record out and
        // leaves it unchanged. Going through text turns the ordered JSON into the plain type.
        game->backend->ModifyPlayer(
            Player, [&](nlohmann::ordered_json& p) { record = nlohmann::json::parse(p.dump()); });
        return record;
    }
    long Served(const std::string& path) {
        const auto paths = game->backend->ServedPaths();
        // Compares only the end of each path and counts from the start of the backend, so callers
        // compare totals.
        return std::count_if(paths.begin(), paths.end(),
                             [&](const std::string& p) { return p.ends_with(path); });
    }
    long ShowEvents(const std::string& key) {
        const auto& events = game->game->Platform().analytics->Events();
        return std::count_if(events.begin(), events.end(),
                             [&](const auto& e) { return e.name == "ad_show_" + key; });
    }
};

} // namespace

// The hint count is read before the watch and compared both in the backend's record and in the
// user held by the game, which shows that the collect's answer reached the game too.
TEST_F(RewardedAdsOnLocalBackend, AWatchedAdGrantsAndCollectsItsSignedRewardAndReportsWhatItEarned) {
    const std::string hints = DynamicAdsService::RewardedAdHintKey;
    const std::string energy = DynamicAdsService::RewardedAdEnergyKey;
    ASSERT_TRUE(TestSupport::LoadAsGuest(*game));
    auto ads = game->Container().Resolve<DynamicAdsService>();
    auto& mobileAds = *game->game->Platform().mobileAds;
    ASSERT_TRUE(game->RunUntil([&] { return mobileAds.IsInitialized(); }, 10))
        << "the Services step starts the ads";
    // Half a second more than a load takes, so an ad is ready.
    game->Advance(mobileAds.loadSeconds + 0.5);
    ASSERT_TRUE(Finish(ads->CanShowAd(hints)));
    const int hintsBefore = Record()["hint_charge_info"]["hint_charge_amount"].get<int>();

    auto show = ads->ShowAd(hints);
    game->Advance(0.5);
    EXPECT_NE(game->Find(Ads::MobileAds::OverlayName), nullptr) << "the ad covers the screen";
    auto second = ads->ShowAd(hints);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    EXPECT_TRUE(Finish(std::move(show)));
    EXPECT_EQ(game->Find(Ads::MobileAds::OverlayName), nullptr);

    EXPECT_EQ(Served("add_signed_reward"), 2) << "the dry run and one grant";
    EXPECT_EQ(Served("collect"), 1);
    EXPECT_EQ(Record()["hint_charge_info"]["hint_charge_amount"].get<int>(), hintsBefore + 2);
    auto user = Finish(game->Container().Resolve<UserService>()->GetUser(false));
    EXPECT_EQ(user->HintChargeInfo.HintChargeAmount, hintsBefore + 2) << "the collect's record is applied";
    EXPECT_GE(ShowEvents(hints), 1);
    // Revenue arrives apart from the show's result, so it is waited for and not read at once.
    EXPECT_TRUE(game->RunUntil(
        [&] {
            return Record()["revenue_data"]["ads_revenue"].get<double>() == mobileAds.paidEvents[0].Value;
        },
        10))
        << "the paid event reaches the record's ads revenue";

    // The same signed reward already waits to be collected: the grant is refused, nothing is collected.
    game->backend->ModifyPlayer(Player, [](nlohmann::ordered_json& p) {
        p["rewards_to_collect"].push_back(nlohmann::ordered_json::parse(HintReward.dump()));
    });
    game->Advance(mobileAds.loadSeconds + 0.5);
    const long showsBefore = ShowEvents(hints);
    // The show still answers true, because the ad was watched to its reward even though the grant
    // is refused.
    EXPECT_TRUE(Finish(ads->ShowAd(hints)));
    EXPECT_EQ(ShowEvents(hints), showsBefore + 1);
    // The total rises from 2 to 3: one more grant and no new dry run.
    EXPECT_EQ(Served("add_signed_reward"), 3);
    EXPECT_EQ(Served("collect"), 1);
    const auto state = nlohmann::json::parse(game->game->Platform().playerPrefs->GetString(hints));
    EXPECT_EQ(state["Count"], 2) << "both watches count";

    // A key without configuration.
    EXPECT_FALSE(Finish(ads->CanShowAd(energy)));
    EXPECT_FALSE(Finish(ads->ShowAd(energy)));
    // A known key logs its show request even when no ad can be offered.
    EXPECT_EQ(ShowEvents(energy), 1);

    std::ifstream recorded(game->DataDir() / Ads::MobileAds::FileName);
    std::stringstream lines;
    lines << recorded.rdbuf();
    EXPECT_NE(lines.str().find("\"event\":\"show\""), std::string::npos);
    EXPECT_NE(lines.str().find("\"event\":\"paid\""), std::string::npos);
}
