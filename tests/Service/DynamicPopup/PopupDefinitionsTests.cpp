/*
 * Checks how popup definitions are read from remote configuration, how their date window is
 * applied and how their pictures are found. The Config helper holds the values and a crash log,
 * and its Load turns the entries whose keys begin with a prefix into models. Entries that fail to
 * parse leave a line in that log and are left out, so the tests compare both the models and the
 * lines. The window tests put a fixed moment behind the clock and pass the loaded models on to the
 * expiry filter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Time/CalendarSource.h"
#include "Service/DynamicPopup/AssetExtensions.h"
#include "Service/DynamicPopup/BaseDynamicPopupService.h"
#include "Service/DynamicPopup/Informative/InformativePopupModel.h"
#include "Service/DynamicPopup/PersonalOffer/PersonalOfferPopupModel.h"
#include "support/LocalZone.h"

using Platform::DateTime;

namespace {

// Sets the values as defaults of a real RemoteConfig, so no file or fetch is needed. Each Config
// has its own crash log, which keeps the lines of one test apart from another's.
struct Config {
    Config(std::initializer_list<std::pair<const std::string, std::string>> values) {
        auto set = remote.SetDefaultsAsync(std::map<std::string, std::string>(values));
        set.Result();
    }
    template <class TModel> std::vector<std::shared_ptr<TModel>> Load(const std::string& prefix) {
        return BaseDynamicPopupService::LoadFromRemoteConfig<TModel>(remote, &crashlytics, prefix);
    }
    Platform::Firebase::RemoteConfig remote;
    Platform::Firebase::Crashlytics crashlytics;
};

// Dereferences the parse result unchecked, so it is meant only for literals that are valid date
// texts.
DateTime At(const char* text) {
    return *DateTime::Parse(text);
}

} // namespace

TEST(PopupDefinitions, ReadsEveryMemberWithTheKeyAsIdAndTheJsonConventions) {
    const Platform::CalendarSource now([] { return std::chrono::system_clock::now(); });
    // The member "title" is in lower case and still fills Title, the "Id" in the text loses to the
    // key, and "Unknown" is skipped without a crash line.
    Config config({{"informative_popup_news", R"({
        "Id": "ignored", "title": "News", "Description": "Read it",
        "Template": {"Id": "reward_cta_informative_popup", "Data": {"SubTitle": "Free"}},
        "DateRule": {"StartDateUtc": "2027-01-01T00:00:00Z", "EndDateUtc": "2027-01-31T00:00:00+02:00",
                     "Duration": "1.02:00:00"},
        "Trigger": {"Type": "merge", "Data": "{\"SuccessCount\": 3}"},
        "Segment": {"UserIds": ["p1"], "MinVersion": "1.0"},
        "Assets": [{"Name": "banner", "FirebaseFileName": "news.png"}],
        "Cta": {"Type": "RewardLink", "ButtonText": "Get", "Data": {"Url": "https://x.test"}},
        "Unknown": [1, 2]
    })"}});
    const auto popups = config.Load<InformativePopupModel>("informative_popup");
    ASSERT_EQ(popups.size(), 1u);
    const auto& popup = *popups[0];
    EXPECT_EQ(popup.Id, "informative_popup_news");
    EXPECT_EQ(popup.Type(), DynamicPopupType::Informative);
    EXPECT_EQ(popup.Title, "News");
    EXPECT_EQ(popup.Template->Data->at("SubTitle"), "Free");
    // Midnight on January 31 at +02:00 is 22:00 UTC on the day before.
    EXPECT_EQ(*popup.DateRule->EndDateUtc, At("2027-01-30T22:00:00Z"));
    // "1.02:00:00" is one day and two hours, 24 + 2 = 26.
    EXPECT_EQ(*popup.DateRule->Duration, std::chrono::hours(26));
    EXPECT_EQ(popup.Trigger->Type, TriggerType::Merge);
    EXPECT_EQ(*popup.Trigger->Data, "{\"SuccessCount\": 3}"); // kept raw until an engine reads it
    EXPECT_EQ(popup.Segment->UserIds->at(0), "p1");
    EXPECT_EQ(popup.Assets->at(0).FirebaseFileName, "news.png");
    EXPECT_EQ(popup.Cta->Type, CtaType::RewardLink);
    EXPECT_TRUE(config.crashlytics.LogLines().empty());
}

TEST(PopupDefinitions, LeavesOutWhatDoesNotParseWithOneCrashLineEachAndKeepsTheRest) {
    const Platform::CalendarSource now([] { return std::chrono::system_clock::now(); });
    // Entries g and h, an empty text and a JSON null, are left out without a crash line, so only b
    // to f are reported. A trigger type is accepted as any number, such as 9, but as a name it
    // must be a known one.
    Config config({
        {"personal_offer_a", R"({"Title": "kept", "Trigger": {"Type": 9}})"}, // an unknown type is accepted
        {"personal_offer_b", R"({"Title": 5})"},
        {"personal_offer_c", R"({"DateRule": {"StartDateUtc": "someday"}})"},
        {"personal_offer_d", R"({"DateRule": {"Duration": 3600}})"},
        {"personal_offer_e", R"({"Trigger": {"Type": "Sometimes"}})"},
        {"personal_offer_f", R"({"Title": "no end)"},
        {"personal_offer_g", ""},
        {"personal_offer_h", "null"},
        {"personal_offer_i", R"({"OfferData": {"ProductId": "offer.gold"}})"},
        {"personal_offerings", R"({})"}, // any key that begins with the prefix counts
        {"informative_popup_x", R"({})"},
    });
    const auto popups = config.Load<PersonalOfferPopupModel>("personal_offer");
    std::vector<std::string> ids;
    for (const auto& popup : popups)
        ids.push_back(popup->Id);
    // The result follows the order of the keys: an underscore sorts before the letter i, so
    // "personal_offer_i" comes before "personal_offerings".
    EXPECT_EQ(ids, (std::vector<std::string>{"personal_offer_a", "personal_offer_i", "personal_offerings"}));
    EXPECT_EQ(static_cast<int>(popups[0]->Trigger->Type), 9);
    EXPECT_EQ(popups[1]->OfferData->ProductId, "offer.gold");

    const auto& lines = config.crashlytics.LogLines();
    // Nested members are named by their path, as in 'DateRule.Duration', which shows where in the
    // definition the bad value sits.
    const std::vector<std::pair<std::string, std::string>> failing = {
        {"personal_offer_b", "member 'Title' should be a string"},
        {"personal_offer_c", "member 'DateRule.StartDateUtc' should be an ISO 8601 date-time text"},
        {"personal_offer_d", "member 'DateRule.Duration' should be a time-span text but is number"},
        {"personal_offer_e", "member 'Trigger.Type' should be a member name"},
        {"personal_offer_f", "parse error"}};
    // Stops the test on a different count, because the loop below indexes the lines by the size of
    // the expected list.
    ASSERT_EQ(lines.size(), failing.size());
    for (std::size_t i = 0; i < failing.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with("Error while parsing popup " + failing[i].first + ": ")) << lines[i];
        EXPECT_NE(lines[i].find(failing[i].second), std::string::npos) << lines[i];
    }
}

TEST(PopupDefinitions, ATriggerWithoutTypeIsALoginTriggerAndTriggerDataMayBeAnObjectOrAText) {
    Config config({{"informative_popup_a", R"({"Trigger": {}})"},
                   {"informative_popup_b", R"({"Trigger": {"Data": null}})"},
                   {"informative_popup_c", R"({})"}});
    const auto popups = config.Load<InformativePopupModel>("informative_popup");
    ASSERT_EQ(popups.size(), 3u);
    EXPECT_EQ(popups[0]->Trigger->Type, TriggerType::Login);
    // A null "Data" reads as absent, and the trigger around it still exists.
    EXPECT_FALSE(popups[1]->Trigger->Data);
    // Without the "Trigger" member there is no trigger at all; the login default applies only
    // inside one that is present.
    EXPECT_FALSE(popups[2]->Trigger);
}

TEST(PopupDefinitions, TheDateWindowHoldsBothEndsAndComparesInstants) {
    // Date texts without an offset are read in this zone. A start at 13:00 is therefore 12:00 UTC,
    // equal to the present moment and inside, while an end at 12:30 is 11:30 UTC and already past.
    const TestSupport::LocalZone zone; // +01:00 in January
    struct Case {
        const char* name;
        const char* dateRule; // JSON of the rule, empty: none
        bool inside;
    };
    // The present moment: 2027-01-10T12:00:00Z.
    const Case cases[] = {
        {"no rule", "", true},
        {"empty rule", "{}", true},
        {"start equal to now", R"({"StartDateUtc": "2027-01-10T12:00:00Z"})", true},
        {"end equal to now", R"({"EndDateUtc": "2027-01-10T12:00:00Z"})", true},
        {"end equal in another offset", R"({"EndDateUtc": "2027-01-10T14:00:00+02:00"})", true},
        {"start a tick later", R"({"StartDateUtc": "2027-01-10T12:00:00.0000001Z"})", false},
        {"end a second earlier", R"({"EndDateUtc": "2027-01-10T11:59:59Z"})", false},
        {"local start at 13:00 is 12:00 UTC", R"({"StartDateUtc": "2027-01-10T13:00:00"})", true},
        {"local end at 12:30 is 11:30 UTC", R"({"EndDateUtc": "2027-01-10T12:30:00"})", false},
        {"end before start",
         R"({"StartDateUtc": "2027-01-11T00:00:00Z", "EndDateUtc": "2027-01-09T00:00:00Z"})", false},
        {"a duration plays no part", R"({"EndDateUtc": "2027-01-09T00:00:00Z", "Duration": "30.00:00:00"})",
         false},
    };
    const auto now =
        std::chrono::system_clock::time_point(std::chrono::seconds(1799582400)); // 2027-01-10T12:00Z
    // Puts the fixed moment behind DateTime::UtcNow; the assertion that follows confirms it before
    // any case relies on it.
    const Platform::CalendarSource calendar([now] { return now; });
    ASSERT_EQ(DateTime::UtcNow(), At("2027-01-10T12:00:00Z"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text stands for a definition with no "DateRule" member, which is a different
        // case from a rule that is present but has no dates.
        const std::string json = *c.dateRule ? std::string(R"({"DateRule": )") + c.dateRule + "}" : "{}";
        Config config{{"informative_popup_a", json}};
        const auto popups = config.Load<InformativePopupModel>("informative_popup");
        // Makes sure that the definition was loaded, so a count of 0 below comes from the date
        // window and not from a parse failure.
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(BaseDynamicPopupService::GetNotExpiredDynamicPopups(popups).size(), c.inside ? 1u : 0u);
    }
}

TEST(AssetExtensions, GetSpriteGivesTheFirstLoadedPictureOfThatExactName) {
    const auto first = std::make_shared<Platform::Sprite>();
    const auto second = std::make_shared<Platform::Sprite>();
    // "Banner" comes first but differs in case, so it is passed over, and of the two entries named
    // "banner" the earlier one wins.
    std::optional<std::vector<Asset>> assets = std::vector<Asset>{{"Banner", "a.png", second},
                                                                  {"banner", "b.png", first},
                                                                  {"banner", "c.png", second},
                                                                  {"icon", "d.png", nullptr}};
    EXPECT_EQ(AssetExtensions::GetSprite(assets, Asset::Banner), first);
    EXPECT_EQ(AssetExtensions::GetSprite(assets, "icon"), nullptr);   // not loaded
    EXPECT_EQ(AssetExtensions::GetSprite(assets, "header"), nullptr); // no such asset
    // A popup without a list of assets gives null too, so callers need not check for the list
    // first.
    EXPECT_EQ(AssetExtensions::GetSprite(std::nullopt, Asset::Banner), nullptr);
}
