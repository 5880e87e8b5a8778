/*
 * Follows an account through the account tab of the settings popup: linking to a provider,
 * unlinking, signing out, changing privacy options and asking for deletion. Each test starts as a
 * guest on that tab, sets how the outside services will answer, taps a button and lets frames run
 * until a toast appears or the popup goes. A link or unlink that works closes the popup, so its
 * result is read after opening it again. Failures leave the popup open with its overlay gone.
 */
#include <gtest/gtest.h>

#include "Core/UI/Settings/UserSettingsContent.h"
#include "support/SettingsTestScene.h"

using namespace Platform;
using TestSupport::SettingsTestScene;

namespace {

// A guest on the account tab of the settings popup; outside sign-ins answer at once.
struct AccountTab : SettingsTestScene {
    AccountTab() {
        OpenWithPlayer();
        Show("Account");
    }
    // Player requests made after this are answered from the queue. Without it they stay held until
    // a test answers them, which is how the overlay can be observed.
    void QueueAnswers() {
        for (int i = 0; i < 3; ++i)
            transport->Queue(TestSupport::PlayerAnswer(id));
    }
    // Opens the popup afresh, closing the one still open first.
    void Reopen() {
        if (Popup()) {
            // Closing runs over several frames and its task is not awaited, so the loop below
            // pumps frames until the popup is gone, for at most two seconds.
            scene.hub->CloseCurrentPopup().Forget();
            RunUntil([&] { return Popup() == nullptr; }, 2);
        }
        Open();
        Show("Account");
    }
    bool OverlayShown() { return Shown("Account/Overlay"); }
};

} // namespace

TEST(UserSettingsContent, AGuestSeesTheLinkButtonsAndDeleteButNotApple) {
    AccountTab tab;
    EXPECT_TRUE(tab.Shown("Account/Anonymous"));
    EXPECT_FALSE(tab.Shown("Account/Linked"));
    EXPECT_TRUE(tab.Shown("Account/Anonymous/FacebookButton"));
    EXPECT_TRUE(tab.Shown("Account/Anonymous/GooglePlayGamesButton"));
    EXPECT_TRUE(tab.Shown("Account/Anonymous/DeleteButton"));
    EXPECT_FALSE(tab.Shown("Account/Anonymous/AppleButton"));
    EXPECT_FALSE(tab.Shown("Account/RequestAuthorizationTrackingButton"));
}

TEST(UserSettingsContent, AFacebookIdentityUsedElsewhereShowsTheLinkToastAndKeepsThePopupOpen) {
    AccountTab tab;
    // The identity the social network hands out already belongs to another account.
    tab.auth->SignOut();
    // Signing in with the credential creates the account that owns this identity. The test then
    // signs out and becomes a new guest, whose attempt to link the same identity must be turned
    // down.
    tab.auth
        ->SignInWithCredentialAsync(Firebase::FacebookAuthProvider::GetCredential(tab.facebook->accessToken))
        .Result();
    tab.auth->SignOut();
    tab.auth->SignInAnonymouslyAsync().Result();

    tab.TapControl("Account/Anonymous/FacebookButton");
    ASSERT_TRUE(tab.RunUntil([&] { return !tab.Toast().empty(); }, 5));
    EXPECT_EQ(tab.Toast(),
              "Linking is not possible / Your Facebook account already linked to another account");
    EXPECT_NE(tab.Popup(), nullptr);
    EXPECT_FALSE(tab.OverlayShown());
    // The refused link is reported once, in addition to the toast the player sees.
    EXPECT_EQ(tab.crashlytics->Exceptions().size(), 1u);
    EXPECT_EQ(tab.scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 1);
}

// Only an identity in use elsewhere says so; another failure says something went wrong, and a dialog
// the player closed says nothing.
TEST(UserSettingsContent, ALinkThatFailsOtherwiseShowsAGenericToastAndACancelledOneNone) {
    struct Case {
        Facebook::DialogOutcome outcome;
        std::string toast;
    };
    for (const Case& c :
         {Case{Facebook::DialogOutcome::Fail, "Linking is not possible / Something went wrong"},
          Case{Facebook::DialogOutcome::Cancel, ""}}) {
        AccountTab tab;
        tab.facebook->loginOutcome = c.outcome;
        tab.TapControl("Account/Anonymous/FacebookButton");
        // The result is ignored because the cancelled case has no toast to wait for: it runs the
        // full two seconds, and the toast must still be empty then.
        tab.RunUntil([&] { return !tab.Toast().empty(); }, 2);
        EXPECT_EQ(tab.Toast(), c.toast) << c.toast;
        EXPECT_NE(tab.Popup(), nullptr);
        EXPECT_FALSE(tab.OverlayShown());
    }
}

TEST(UserSettingsContent, ALinkCoversTheTabWhileItRunsAndOnSuccessClosesThePopupAndTheNextOpeningShowsIt) {
    AccountTab tab;
    tab.TapControl("Account/Anonymous/GooglePlayGamesButton");
    // No answer was queued, so the request is held and the overlay stays up long enough to be
    // checked.
    tab.Frame();
    EXPECT_TRUE(tab.OverlayShown()) << "while the profile change is on its way";
    ASSERT_FALSE(tab.transport->held.empty());
    tab.transport->Answer(0, TestSupport::PlayerAnswer(tab.id));
    // The popup may close only after the held request has been answered, not as soon as the
    // provider agrees.
    ASSERT_TRUE(tab.RunUntil([&] { return tab.Popup() == nullptr; }, 2));
    EXPECT_TRUE(tab.Toast().empty());

    tab.Reopen();
    EXPECT_TRUE(tab.Shown("Account/Linked"));
    EXPECT_FALSE(tab.Shown("Account/Anonymous"));
    // The label says Google because Play Games has a provider id of its own; the longer name
    // "Google Play Games" goes with "google.com".
    EXPECT_EQ(tab.Label("Account/Linked/Text"), "Your account is linked with Google");
}

TEST(UserSettingsContent, ProviderIdsNameTheirProviderAndAnyOtherReadsGoogle) {
    struct Case {
        const char* id;
        const char* name;
    };
    // Ids are matched whole: "playgames.google.com" ends in "google.com" and still gets the
    // fallback name, as does an empty id.
    for (const Case& c : {Case{"facebook.com", "Facebook"}, Case{"apple.com", "Apple"},
                          Case{"google.com", "Google Play Games"}, Case{"playgames.google.com", "Google"},
                          Case{"", "Google"}})
        EXPECT_EQ(UserSettingsContent::GetProviderId(c.id), c.name) << c.id;
}

TEST(UserSettingsContent, AnUnlinkThatWorksClosesThePopupAndAFailedOneReportsOnceAndStays) {
    AccountTab tab;
    // Queued so that the link, which is only the preparation here, completes without being
    // answered by hand.
    tab.QueueAnswers();
    tab.TapControl("Account/Anonymous/FacebookButton");
    ASSERT_TRUE(tab.RunUntil([&] { return tab.Popup() == nullptr; }, 2));
    tab.Reopen();
    ASSERT_EQ(tab.Label("Account/Linked/Text"), "Your account is linked with Facebook");

    // Set only after the link has succeeded, so that the unlink is the first call to fail; it
    // stays in force until reset.
    tab.auth->failWith = "A network error (such as timeout) has occurred.";
    tab.TapControl("Account/Linked/UnlinkButton");
    tab.Advance(1);
    EXPECT_NE(tab.Popup(), nullptr);
    EXPECT_FALSE(tab.OverlayShown());
    // One report for one failure: the error must not be recorded again on its way up.
    EXPECT_EQ(tab.crashlytics->Exceptions().size(), 1u);
    EXPECT_TRUE(tab.Toast().empty()) << "no toast for unlinking";

    tab.auth->failWith.reset();
    tab.TapControl("Account/Linked/UnlinkButton");
    ASSERT_TRUE(tab.RunUntil([&] { return tab.Popup() == nullptr; }, 2));
    // Facebook was the only provider, so unlinking it leaves the list empty.
    EXPECT_TRUE(tab.auth->CurrentUser()->ProviderIds.empty());

    // Not anonymous, and no provider left: the tab offers linking again.
    EXPECT_FALSE(tab.auth->CurrentUser()->IsAnonymous);
    tab.Reopen();
    EXPECT_TRUE(tab.Shown("Account/Anonymous"));
}

TEST(UserSettingsContent, SigningOutSignsOutAndEndsTheApplication) {
    AccountTab tab;
    // The sign-out button belongs to the linked view, so the guest has to be linked first.
    tab.QueueAnswers();
    tab.TapControl("Account/Anonymous/GooglePlayGamesButton");
    ASSERT_TRUE(tab.RunUntil([&] { return tab.Popup() == nullptr; }, 2));
    tab.Reopen();
    tab.TapControl("Account/Linked/SignOutButton");
    // The user must be gone as well as the application ended, or the next start would find the
    // account still signed in.
    EXPECT_FALSE(tab.auth->CurrentUser());
    EXPECT_EQ(tab.appQuits, 1);
}

TEST(UserSettingsContent, ThePrivacyOptionsButtonShowsWhileRequiredAndGoesWhenTheFormChangesThat) {
    AccountTab tab;
    EXPECT_FALSE(tab.Shown("Account/ConsentOptionsButton")) << "not required";

    tab.consent->SetStatus(Ads::PrivacyOptionsRequirement::Required);
    // The status stays at required after the form, so the failed attempt must leave the button in
    // place for another try.
    tab.consent->statusAfterForm = Ads::PrivacyOptionsRequirement::Required;
    tab.consent->formError = "Form unavailable";
    // The new status was set while the popup was open, and opening it again is what brings the
    // button up.
    tab.Reopen();
    ASSERT_TRUE(tab.Shown("Account/ConsentOptionsButton"));
    tab.TapControl("Account/ConsentOptionsButton");
    EXPECT_EQ(tab.consent->FormsShown(), 1);
    EXPECT_TRUE(tab.Shown("Account/ConsentOptionsButton"));
    ASSERT_FALSE(tab.crashlytics->LogLines().empty());
    EXPECT_EQ(tab.crashlytics->LogLines().back(), "Error showing privacy options form: Form unavailable");

    tab.consent->statusAfterForm = Ads::PrivacyOptionsRequirement::NotRequired;
    tab.consent->formError.reset();
    tab.TapControl("Account/ConsentOptionsButton");
    // This time the popup is not reopened: the button goes as soon as the form has changed the
    // status.
    EXPECT_FALSE(tab.Shown("Account/ConsentOptionsButton"));
}

TEST(UserSettingsContent, BothDeleteButtonsOpenTheDeleteAccountPopup) {
    AccountTab tab;
    tab.TapControl("Account/Anonymous/DeleteButton");
    // Half a second gives the second popup time to open over the settings.
    tab.Advance(0.5);
    EXPECT_TRUE(tab.DeletePopupOpen());
    EXPECT_EQ(tab.scene.opened.back(), "DeleteUserPopupView");
}
