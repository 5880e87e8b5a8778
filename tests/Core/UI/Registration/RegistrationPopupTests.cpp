/*
 * Checks the sign-in choices of the registration popup while the account service's Init is still
 * running. Start launches Init without waiting for its end, since it can't finish before somebody
 * signs in, and returns once the popup is up. The tests set the outcome of the fake sign-in
 * services, tap a button and look at two things: whether the popup is still there and whether Init
 * has completed. Player answers must be queued before a tap that is meant to succeed.
 */
#include <gtest/gtest.h>

#include "Core/UI/Registration/RegistrationPopup.h"
#include "Platform/UI/Button.h"
#include "support/AccountTestScene.h"

using namespace Platform;
using TestSupport::AccountTestScene;

namespace {

// Init with nobody signed in: the registration popup opens and loading waits on it.
struct Registration : AccountTestScene {
    void Start() {
        init.emplace(service->Init());
        // Init goes on in the background, so frames are run until the popup exists; the extra half
        // second lets it open before a test taps it.
        RunUntil([&] { return Popup() != nullptr; });
        Advance(0.5);
    }
    // Looks the popup up afresh on each call, so it gives null before the opening and after the
    // close instead of a stale pointer.
    RegistrationPopup* Popup() {
        auto* object = Find("RegistrationPopup");
        return object ? object->GetComponent<RegistrationPopup>() : nullptr;
    }
    // A missing button counts as not shown. An existing one must be active together with its
    // parents.
    bool Shown(const char* button) {
        auto* object = Find(std::string("RegistrationPopup/Panel/") + button);
        return object && object->activeInHierarchy();
    }
    void AnswerPlayers() {
        for (int i = 0; i < 5; ++i)
            transport->Queue(TestSupport::PlayerAnswer("player"));
    }
    std::optional<Task<>> init;
};

} // namespace

TEST(RegistrationPopup, OffersGuestAndGamesAlwaysFacebookOnlyWhenItsSdkStartedAndNeverApple) {
    for (const bool facebookStarts : {true, false}) {
        Registration account;
        // The outcome has to be set before Start, because the buttons are examined as soon as the
        // popup is open.
        account.facebook->initSucceeds = facebookStarts;
        account.Start();
        ASSERT_NE(account.Popup(), nullptr);
        EXPECT_TRUE(account.Shown("AnonymousSignUpButton"));
        EXPECT_TRUE(account.Shown("GoogleGamesSignUpButton"));
        EXPECT_EQ(account.Shown("FacebookSignUpButton"), facebookStarts);
        EXPECT_FALSE(account.Shown("AppleSignUpButton"));
    }
}

TEST(RegistrationPopup, AFailedGuestSignInLeavesThePopupOpenAndASecondTapGoesOn) {
    Registration account;
    account.Start();
    // The failure stays in force until it is reset, which is why the second tap below clears it
    // first.
    account.auth->failWith = "A network error (such as timeout) has occurred.";
    account.Tap("RegistrationPopup/Panel/AnonymousSignUpButton");
    account.Advance(0.5);
    ASSERT_NE(account.Popup(), nullptr);
    EXPECT_FALSE(account.Find("RegistrationPopup/Overlay")->activeSelf()) << "the overlay is gone";
    EXPECT_EQ(account.crashlytics->Exceptions().size(), 1u);
    EXPECT_EQ(account.scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 1);

    account.auth->failWith.reset();
    account.AnswerPlayers();
    account.Tap("RegistrationPopup/Panel/AnonymousSignUpButton");
    ASSERT_TRUE(account.RunUntil([&] { return account.init->IsCompleted(); }));
    account.init->Result();
    EXPECT_EQ(account.scene.sound->Count(GeneralSoundTypes::GeneralButtonClick), 2) << "one click per tap";
    EXPECT_TRUE(account.service->IsFirstLaunch());
    EXPECT_TRUE(account.auth->CurrentUser()->IsAnonymous);
    account.Advance(1);
    EXPECT_EQ(account.Popup(), nullptr) << "closed once signed in";
}

TEST(RegistrationPopup, ACancelledGamesSignInLeavesThePopupOpen) {
    Registration account;
    account.Start();
    account.playGames->status = SignIn::SignInStatus::Canceled;
    account.Tap("RegistrationPopup/Panel/GoogleGamesSignUpButton");
    account.Advance(1);
    EXPECT_NE(account.Popup(), nullptr);
    EXPECT_FALSE(account.init->IsCompleted());
    // Cancelling is the player's choice and records no exception, unlike the failed guest sign-in
    // above, which records one.
    EXPECT_TRUE(account.crashlytics->Exceptions().empty());

    account.playGames->status = SignIn::SignInStatus::Success;
    account.AnswerPlayers();
    account.Tap("RegistrationPopup/Panel/GoogleGamesSignUpButton");
    ASSERT_TRUE(account.RunUntil([&] { return account.init->IsCompleted(); }));
    EXPECT_FALSE(account.service->IsAnonymous());
}
