/*
 * Feeds JSON through ApplyAdsSettings and reads back the fields it sets on a ConsentInformation
 * and a MobileAds. One test gives usable values and checks that they arrive; the other gives
 * values of the wrong type or range and checks that the objects are left alone and the refusals
 * logged.
 */
#include <gtest/gtest.h>

#include "Platform/Ads/AdsSettings.h"
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace Platform::Ads;

TEST(AdsSettingsTest, SettingsChooseEveryOutcomeOfConsentLoadsAndShows) {
    ConsentInformation consent;
    MobileAds ads;
    ApplyAdsSettings(nlohmann::json::parse(R"({
        "ConsentUpdateError": "offline", "ConsentRequired": true, "ConsentFormError": "no form",
        "CanRequestAds": false, "Loads": ["error:No fill", "nothing", "ad"], "LoadSeconds": 0.25,
        "Show": "closed", "ShowError": "lost", "ShowSeconds": 5,
        "Paid": [{"Micros": 2500, "Currency": "EUR"}, {"Micros": 7, "Currency": "USD"}]})"),
                     consent, ads);
    EXPECT_EQ(consent.updateError, "offline");
    EXPECT_TRUE(consent.consentRequired);
    EXPECT_EQ(consent.consentFormError, "no form");
    EXPECT_FALSE(consent.CanRequestAds());
    // An ASSERT, because indexing a shorter vector in the lines below would be undefined
    // behaviour.
    ASSERT_EQ(ads.loadResults.size(), 3u);
    EXPECT_EQ(ads.loadResults[0].kind, LoadResult::Kind::Error);
    // The part of "error:No fill" before the colon picks the kind, and only the rest becomes the
    // error text.
    EXPECT_EQ(ads.loadResults[0].error, "No fill");
    EXPECT_EQ(ads.loadResults[1].kind, LoadResult::Kind::Nothing);
    EXPECT_EQ(ads.loadResults[2].kind, LoadResult::Kind::Ad);
    EXPECT_DOUBLE_EQ(ads.loadSeconds, 0.25);
    EXPECT_EQ(ads.showOutcome, ShowOutcome::Closed);
    EXPECT_EQ(ads.showError, "lost");
    EXPECT_DOUBLE_EQ(ads.showSeconds, 5);
    ASSERT_EQ(ads.paidEvents.size(), 2u);
    EXPECT_EQ(ads.paidEvents[0].Value, 2500);
    EXPECT_EQ(ads.paidEvents[0].CurrencyCode, "EUR");
}

TEST(AdsSettingsTest, ValuesOfTheWrongKindAreLoggedAndLeaveTheStandInsAsTheyWere) {
    TestSupport::LogCapture log;
    ConsentInformation consent;
    MobileAds ads;
    // An untouched instance supplies the expected values, so the test still holds when a default
    // changes.
    const MobileAds defaults;
    ApplyAdsSettings(nlohmann::json::parse(R"({
        "ConsentRequired": "yes", "LoadSeconds": -1, "Show": "skipped", "Loads": ["maybe", 3],
        "Paid": [{"Micros": 1.5, "Currency": "USD"}]})"),
                     consent, ads);
    EXPECT_FALSE(consent.consentRequired);
    EXPECT_DOUBLE_EQ(ads.loadSeconds, defaults.loadSeconds);
    EXPECT_EQ(ads.showOutcome, defaults.showOutcome);
    EXPECT_TRUE(ads.loadResults.empty());
    EXPECT_TRUE(ads.paidEvents.empty()) << "the listed events replace the default ones";
    // One message per refused value: ConsentRequired, LoadSeconds, Show, the two entries of Loads
    // and the fractional Micros make six.
    EXPECT_EQ(log.Count("Ads settings"), 6);

    ApplyAdsSettings(nlohmann::json::parse("[1]"), consent, ads);
    EXPECT_TRUE(log.Contains("Ads settings are not a JSON object"));
}
