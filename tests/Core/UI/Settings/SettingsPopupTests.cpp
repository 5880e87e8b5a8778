/*
 * Exercises the settings popup from opening to its effects on the services behind it. Tests tap
 * controls by their path in the popup and then look at the sound service, the stored settings
 * record, the requests sent and the counters for layouts, tutorial runs and application exits.
 * Stored values and service states have to be set before the popup opens, since they are what it
 * shows at first. Display settings are kept under a key built from the account's id, so a record
 * can be written only after signing in.
 */
#include <gtest/gtest.h>

#include "Core/UI/Settings/NameSettings.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Toggle.h"
#include "support/SettingsTestScene.h"

using namespace Platform;
using TestSupport::SettingsTestScene;
using Layout = TestSupport::SettingsStandIns::Layout;

namespace {

// Looks the control up afresh on each call. The path must exist, because the found object is used
// unchecked; an object without a toggle gives null.
Toggle* ToggleAt(SettingsTestScene& s, const std::string& control) {
    return s.Find(s.Path(control))->GetComponent<Toggle>();
}

} // namespace

TEST(SettingsPopup, OpensWithItsSoundShowsTheAccountsIdAndCopiesItWithoutStoringAnything) {
    SettingsTestScene s;
    const std::string id = s.OpenWithPlayer();
    ASSERT_NE(s.Popup(), nullptr);
    EXPECT_EQ(s.scene.sound->Count(GeneralSoundTypes::SettingsMenuTap), 1);
    EXPECT_EQ(s.scene.opened.back(), "SettingsPopup");
    EXPECT_EQ(s.Popup()->userIdInputField->GetText(), id);
    // The field is compared with two sources, the id of the signed-in account and the one the
    // settings service reports, so the two cannot drift apart unnoticed.
    EXPECT_EQ(s.Popup()->userIdInputField->GetText(), s.service->GetUserId())
        << "the id of the backend paths";

    s.TapControl("General/UserId/CopyButton");
    EXPECT_EQ(s.clipboard->GetText(), id);
    EXPECT_FALSE(s.prefs->HasKey(id + SettingsService::KeySuffix)) << "opening saves no display settings";
    EXPECT_TRUE(s.layouts.empty()) << "nor lays the panels out";
    EXPECT_FALSE(s.Shown("General/Restore")) << "the restore row is hidden";
}

TEST(SettingsPopup, SoundSwitchesShowTheServicesStateAndOnePressFlipsIt) {
    for (const std::string row : {"Music", "Sound"}) {
        SettingsTestScene s;
        auto& sound = *s.scene.sound;
        (row == "Music" ? sound.musicToggle : sound.soundToggle) = false;
        // The flag was turned off before this, so the label can read OFF only if opening takes it
        // from the service.
        s.OpenWithPlayer();
        EXPECT_EQ(s.Label("General/" + row + "/Toggle/Text"), "OFF") << row;
        s.TapControl("General/" + row + "/Toggle");
        EXPECT_TRUE(row == "Music" ? sound.musicToggle : sound.soundToggle) << row;
        EXPECT_EQ(s.Label("General/" + row + "/Toggle/Text"), "ON") << row;
        // The count covers the whole run, so neither opening the popup nor setting the switch's
        // first state may play the click.
        EXPECT_EQ(sound.Count(GeneralSoundTypes::GeneralButtonClick), 1) << row;
    }
}

TEST(SettingsPopup, VolumeSlidersShowTheStoredVolumesAndPassChangesStraightOn) {
    SettingsTestScene s;
    s.scene.sound->musicVolume = 0.3f;
    s.scene.sound->soundVolume = 0.8f;
    s.OpenWithPlayer();
    EXPECT_FLOAT_EQ(s.Popup()->musicVolume->Value(), 0.3f);
    EXPECT_FLOAT_EQ(s.Popup()->soundVolume->Value(), 0.8f);
    EXPECT_FLOAT_EQ(s.scene.sound->musicVolume, 0.3f) << "showing a volume does not set it";

    // A press at the right end of the music track.
    const Rect track = s.Find(s.Path("General/Music/Volume/Track"))->Transform().WorldRect();
    // One unit inside the right edge still hits the track and gives a value just short of the end,
    // so the check asks for more than 0.95 and not for exactly 1.
    s.scene.input.Tap(Vector2{track.max().x - 1, track.center().y});
    EXPECT_GT(s.scene.sound->musicVolume, 0.95f);
    s.Popup()->soundVolume->SetValue(0.25f);
    EXPECT_FLOAT_EQ(s.scene.sound->soundVolume, 0.25f);
}

TEST(SettingsPopup, TheDisplayTabShowsTheStoredChoicesAndOnlyTurningAChoiceOnStoresAndRelaysIt) {
    SettingsTestScene s;
    // Signing in comes first because the account's id is the start of the record's key.
    s.id = s.SignIn();
    // flexColumnCount is left out on purpose: its group still has to come up with a choice on,
    // which is Option2 by default.
    s.prefs->SetString(s.id + SettingsService::KeySuffix, R"({"flexRowCount":3,"fixedColumnCount":5})");
    s.Open();
    s.Show("Display");
    EXPECT_FALSE(ToggleAt(s, "Display/FlexRows/Option1")->IsOn());
    EXPECT_TRUE(ToggleAt(s, "Display/FlexRows/Option2")->IsOn());
    EXPECT_TRUE(ToggleAt(s, "Display/FlexColumns/Option2")->IsOn());
    EXPECT_TRUE(ToggleAt(s, "Display/FixedColumns/Option2")->IsOn());
    EXPECT_TRUE(s.layouts.empty());
    EXPECT_EQ(s.StoredSettings(), R"({"flexRowCount":3,"fixedColumnCount":5})") << "opening saves nothing";

    s.TapControl("Display/FlexColumns/Option1");
    EXPECT_TRUE(ToggleAt(s, "Display/FlexColumns/Option1")->IsOn());
    EXPECT_FALSE(ToggleAt(s, "Display/FlexColumns/Option2")->IsOn());
    // The tap changes two toggles, Option1 to on and Option2 to off, yet only one layout is
    // relayed. It carries the stored 3 rows along with the new 4 columns.
    EXPECT_EQ(s.layouts, (std::vector<Layout>{{"flex", 3, 4}}));
    // Saving writes every member, so those missing from the two-member record now appear with
    // their defaults.
    EXPECT_EQ(s.StoredSettings(),
              R"({"showFlask":true,"showWithMask":true,"showSlim":true,"flexRowCount":3,)"
              R"("flexColumnCount":4,"fixedColumnCount":5,"newInventedNotification":true})");

    // A tap on the choice already on changes nothing.
    const std::string stored = s.StoredSettings();
    s.TapControl("Display/FlexColumns/Option1");
    EXPECT_TRUE(ToggleAt(s, "Display/FlexColumns/Option1")->IsOn());
    EXPECT_EQ(s.layouts.size(), 1u);
    EXPECT_EQ(s.StoredSettings(), stored);

    s.TapControl("Display/FlexRows/Option1");
    s.TapControl("Display/FixedColumns/Option1");
    // Each change builds on the ones before: choosing 2 rows keeps the 4 columns chosen earlier,
    // and the fixed layout is relayed separately from the flex one.
    EXPECT_EQ(s.layouts, (std::vector<Layout>{{"flex", 3, 4}, {"flex", 2, 4}, {"fixed", 4, 2}}));
    const auto& settings = *s.scene.container.Resolve<SettingsService>()->GetSettings();
    EXPECT_EQ(settings.flexRowCount, 2);
    EXPECT_EQ(settings.fixedColumnCount, 4);
}

// Unlike the groups of choices, this switch stores on turning off as well as on, and it relays no
// layout.
TEST(SettingsPopup, TheNewInventionsSwitchWritesTheRecordOnEveryChange) {
    SettingsTestScene s;
    s.OpenWithPlayer();
    s.Show("Display");
    s.TapControl("Display/NewInvented/Toggle");
    EXPECT_NE(s.StoredSettings().find(R"("newInventedNotification":false)"), std::string::npos);
    s.TapControl("Display/NewInvented/Toggle");
    EXPECT_NE(s.StoredSettings().find(R"("newInventedNotification":true)"), std::string::npos);
    EXPECT_TRUE(s.layouts.empty());
}

TEST(SettingsPopup, LookSwitchesShowAndSaveTheirMembers) {
    SettingsTestScene s;
    s.OpenWithPlayer();
    s.Show("Display");
    // No record was stored for this account, so these are the defaults: all three on.
    for (const char* row : {"Flask", "Mask", "Slim"})
        EXPECT_TRUE(ToggleAt(s, std::string("Display/") + row + "/Toggle")->IsOn()) << row;
    s.TapControl("Display/Mask/Toggle");
    // Both the settings in memory and the stored text are checked, since the switch has to change
    // the two together.
    const auto& settings = *s.scene.container.Resolve<SettingsService>()->GetSettings();
    EXPECT_FALSE(settings.showWithMask);
    EXPECT_TRUE(settings.showFlask);
    EXPECT_NE(s.StoredSettings().find(R"("showWithMask":false)"), std::string::npos);
}

TEST(SettingsPopup, TheNameIsShownSavedTrimmedAndAnEmptyOneIsRefused) {
    SettingsTestScene s;
    s.OpenWithPlayer("Ada");
    auto* field = s.Find(s.Path("General/Name/InputField"))->GetComponent<InputField>();
    auto* save = s.Find(s.Path("General/Name/SaveButton"))->GetComponent<Button>();
    EXPECT_EQ(field->GetText(), "Ada");
    // Opening already sent requests, so later checks compare with this count and not with zero.
    const std::size_t before = s.transport->sent.size();

    // Three spaces trim down to nothing and are refused just like the empty text.
    for (const char* blank : {"", "   "}) {
        field->SetText(blank);
        s.TapControl("General/Name/SaveButton");
        // A frame passes so that a request started by the tap would have had its chance to show
        // up.
        s.Frame();
        EXPECT_EQ(s.transport->sent.size(), before) << "nothing is sent for '" << blank << "'";
        EXPECT_TRUE(save->interactable);
    }

    field->SetText("  Grace Hopper \t");
    s.TapControl("General/Name/SaveButton");
    // No answer has been queued, so the save is still waiting here and the button can be seen
    // disabled.
    EXPECT_FALSE(save->interactable) << "not clickable while the save runs";
    ASSERT_EQ(s.transport->CountTo("/modify"), 1);
    auto answer = TestSupport::MakePlayer(s.id);
    answer.user_data->name = "Grace Hopper";
    // The server's answer carries the trimmed name, and the button comes back once it has been
    // handled.
    s.transport->Answer(0, TestSupport::Answer(200, TestSupport::PlayerJson(answer)));
    s.Frame();
    EXPECT_TRUE(save->interactable);
    const auto body = Json::Parse(s.transport->sent.back().body);
    EXPECT_EQ((*body)["user_data"]["name"], "Grace Hopper");
    // Null members show that the request leaves the other parts of the player alone.
    EXPECT_TRUE((*body)["revenue_data"].is_null());
    EXPECT_TRUE((*body)["user_data"]["terms_of_service_accept_date"].is_null()) << "only the name is set";
    EXPECT_EQ(field->GetText(), "Grace Hopper");
    // Two refused taps and one accepted make three: the click sounds even when nothing is saved.
    EXPECT_EQ(s.scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 3);
}

TEST(SettingsPopup, ANameThatWasNotStoredShowsTheErrorToastAndTheButtonComesBack) {
    SettingsTestScene s;
    s.OpenWithPlayer("Ada");
    // Three failures are queued so that up to three tries of the request all fail.
    for (int i = 0; i < 3; ++i)
        s.transport->Queue(TestSupport::Answer(500, "{}"));
    s.Find(s.Path("General/Name/InputField"))->GetComponent<InputField>()->SetText("Bob");
    s.TapControl("General/Name/SaveButton");
    ASSERT_TRUE(s.RunUntil([&] { return !s.Toast().empty(); }, 10));
    EXPECT_EQ(s.Toast(), "Error / Something went wrong");
    EXPECT_TRUE(s.Find(s.Path("General/Name/SaveButton"))->GetComponent<Button>()->interactable);
    // The player kept by the service still has the old name, so a failed save leaves no trace
    // there.
    EXPECT_EQ(s.service->GetUser(false).Result()->UserData->Name, "Ada");
}

TEST(SettingsPopup, TheReplayButtonClosesThePopupFirstAndThenStartsTheWalkthrough) {
    SettingsTestScene s;
    s.OpenWithPlayer();
    s.TapControl("General/RunTutorialButton");
    s.Frame();
    // One frame after the tap the popup is still there, and the walkthrough must wait for it.
    EXPECT_EQ(s.tutorialRuns, 0) << "not while the popup is closing";
    ASSERT_TRUE(s.RunUntil([&] { return s.Popup() == nullptr; }, 2));
    // The popup being gone is not enough: the start of the walkthrough gets one more frame to run.
    s.Frame();
    EXPECT_EQ(s.tutorialRuns, 1);
}

TEST(SettingsPopup, ClearingTheElementCacheEndsTheApplication) {
    SettingsTestScene s;
    s.OpenWithPlayer();
    s.TapControl("General/ClearCacheButton");
    EXPECT_EQ(s.elements->cleared, 1);
    // Quitting only raises a counter here, so the test goes on after it.
    EXPECT_EQ(s.appQuits, 1);
}

TEST(SettingsPopup, TheDocumentsAndTheNotificationSettingsOpenFromTheirButtons) {
    SettingsTestScene s;
    s.OpenWithPlayer();
    s.TapControl("General/Links/PrivacyPolicyButton");
    s.TapControl("General/Links/TermsOfServiceButton");
    s.TapControl("General/NotificationButton");
    EXPECT_EQ(s.browser->Opened(),
              (std::vector<std::string>{"https://docs.test/privacy", "https://docs.test/terms"}));
    EXPECT_EQ(s.notificationCenter->SettingsPagesOpened(), 1);
    // None of the three buttons closes the popup.
    EXPECT_NE(s.Popup(), nullptr);
}

TEST(NameSettings, TrimsBlanksAtBothEndsOnly) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    // The blank inside "Ada Lovelace" stays. The last case starts and ends with control
    // characters, and the bytes of its accented first letter must not be mistaken for blanks.
    for (const Case& c : {Case{"", ""}, Case{" \t\n", ""}, Case{"Ada", "Ada"},
                          Case{"  Ada Lovelace ", "Ada Lovelace"}, Case{"\tÉlodie\r\n", "Élodie"}})
        EXPECT_EQ(NameSettings::Trim(c.text), c.trimmed) << c.text;
}
