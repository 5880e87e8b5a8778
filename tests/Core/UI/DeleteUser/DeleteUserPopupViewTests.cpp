/*
 * Checks the delete-account popup from its opening to cancelling, confirming and a refused
 * deletion. The DeletePopup scene stores the player's keys and one key that is not the player's,
 * then opens the popup from the Account tab. Confirming closes the popup first, then deletes the
 * account, and removes the local data and quits only if that worked. The tests follow this order
 * through the stored preferences, the signed-in user, the count of cleared elements and the count
 * of quits.
 */
#include <gtest/gtest.h>

#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/User/AccountDeletion.h"
#include "support/SettingsTestScene.h"

using namespace Platform;
using TestSupport::SettingsTestScene;

namespace {

// The delete-account popup over the settings popup of a guest who has display settings and lists.
struct DeletePopup : SettingsTestScene {
    DeletePopup() {
        OpenWithPlayer();
        for (const auto& key : AccountDeletion::PlayerKeys(id))
            prefs->SetString(key, "{}");
        // The player's history and a pinned group, as the game stores them.
        for (const auto& key : OwnKeys())
            prefs->SetString(key, "[]");
        // This key carries no player id and must survive the deletion.
        prefs->SetString("SoundSettings", "{}");
        prefs->Save();
        Show("Account");
        TapControl("Account/Anonymous/DeleteButton");
        Advance(0.5);
        // Taken last, so that requests sent while the scene was set up do not count against the
        // deletion.
        requestsBefore = transport->sent.size();
    }
    std::vector<std::string> OwnKeys() const { return {"HistoryRowsCacheKey_" + id, "_fixed_group_5_" + id}; }
    void TapInPopup(const char* button) { Tap(std::string("DeleteUserPopupView/Panel/") + button); }
    // True only if each of the PlayerKeys is still stored and the elements were never cleared. The
    // keys from OwnKeys are not looked at.
    bool KeepsPlayerData() {
        for (const auto& key : AccountDeletion::PlayerKeys(id))
            if (!prefs->HasKey(key)) return false;
        return elements->cleared == 0;
    }
    std::size_t requestsBefore = 0;
};

} // namespace

TEST(DeleteUserPopupView, CancelClosesOnlyThisPopupAndTheSettingsPopupStillClosesFromItsTab) {
    DeletePopup s;
    ASSERT_TRUE(s.DeletePopupOpen());
    s.TapInPopup("CancelButton");
    ASSERT_TRUE(s.RunUntil([&] { return !s.DeletePopupOpen(); }, 2));
    EXPECT_NE(s.Popup(), nullptr) << "the settings popup stays open";
    EXPECT_TRUE(s.KeepsPlayerData());
    EXPECT_EQ(s.appQuits, 0);

    // A link closes the settings popup, not what is left of the one above it.
    for (int i = 0; i < 3; ++i)
        s.transport->Queue(TestSupport::PlayerAnswer(s.id));
    s.TapControl("Account/Anonymous/GooglePlayGamesButton");
    EXPECT_TRUE(s.RunUntil([&] { return s.Popup() == nullptr; }, 2));
}

TEST(DeleteUserPopupView, ConfirmClosesThePopupThenDeletesTheAccountAndItsDataOnTheDeviceAndQuits) {
    DeletePopup s;
    s.TapInPopup("DeleteButton");
    s.Frame();
    EXPECT_TRUE(s.auth->CurrentUser()) << "nothing is deleted while the popup closes";
    // Quitting comes last, so once it is seen the checks below read the finished state.
    ASSERT_TRUE(s.RunUntil([&] { return s.appQuits > 0; }, 2));
    EXPECT_FALSE(s.DeletePopupOpen());
    EXPECT_FALSE(s.auth->CurrentUser()) << "deleted and signed out";
    for (const auto& key : AccountDeletion::PlayerKeys(s.id))
        EXPECT_FALSE(s.prefs->HasKey(key)) << key;
    for (const auto& key : s.OwnKeys())
        EXPECT_FALSE(s.prefs->HasKey(key)) << key;
    EXPECT_TRUE(s.prefs->HasKey("SoundSettings")) << "what is not the player's stays";
    EXPECT_EQ(s.elements->cleared, 1);
    EXPECT_EQ(s.appQuits, 1);
    EXPECT_EQ(s.transport->sent.size(), s.requestsBefore) << "nothing goes to the game backend";

    // The removal is stored, not only in memory.
    Platform::PlayerPrefs reopened(s.prefs->FilePath());
    EXPECT_FALSE(reopened.HasKey(s.id + SettingsService::KeySuffix));
}

TEST(DeleteUserPopupView, ARefusedDeletionShowsTheErrorAndTheGameGoesOnSignedIn) {
    DeletePopup s;
    // Set before the tap, so the account deletion fails after the popup has closed. The player's
    // data must then be untouched, as it is removed only after the account is gone.
    s.auth->failWith = "This operation is sensitive and requires recent authentication.";
    s.TapInPopup("DeleteButton");
    ASSERT_TRUE(s.RunUntil([&] { return !s.Toast().empty(); }, 2));
    EXPECT_EQ(s.Toast(), "Error / Something went wrong");
    EXPECT_FALSE(s.DeletePopupOpen());
    EXPECT_NE(s.Popup(), nullptr);
    EXPECT_TRUE(s.auth->CurrentUser());
    EXPECT_TRUE(s.KeepsPlayerData());
    EXPECT_EQ(s.appQuits, 0);
    EXPECT_EQ(s.crashlytics->Exceptions().size(), 1u);
}
