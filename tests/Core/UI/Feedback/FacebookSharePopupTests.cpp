/*
 * Taps the share button of a popup opened through the hub, then checks what the Facebook SDK
 * object was asked for and what was logged. The fixture puts a FeedbackManager in the scene, hands
 * it the same SDK object the tests inspect, and binds it for the popup to resolve. Sign-in state
 * and outcomes therefore have to be set on that object before the tap.
 */
#include <gtest/gtest.h>

#include "Core/UI/Feedback/FacebookSharePopup.h"
#include "Core/UI/Feedback/FeedbackManager.h"
#include "Platform/Facebook/FacebookSdk.h"
#include "Platform/UI/Button.h"
#include "support/LogCapture.h"
#include "support/PopupTestScene.h"

using namespace Platform;
using Platform::Facebook::DialogOutcome;

namespace {

struct Fixture : TestSupport::PopupTestScene {
    Fixture()
        : PopupTestScene([this](DiContainer& c) {
              // Resolved when the popup is made, once the fixture is complete.
              c.Bind<FeedbackManager>().FromFactory([this](DiContainer&) {
                  // The aliasing constructor with an empty owner gives a pointer that frees
                  // nothing, as the manager is a component of a scene object. The manager field is
                  // read when this runs, so it must be set by then; while the base is being built
                  // it is not.
                  return std::shared_ptr<FeedbackManager>(std::shared_ptr<FeedbackManager>(), manager);
              });
          }) {
        manager = &runtime.GetScene().CreateObject("FeedbackManager").AddComponent<FeedbackManager>();
        manager->shareLink = "https://example.com/game";
        manager->Construct(hub, facebook);
    }
    // Opens the popup through the hub and taps its share button.
    void OpenAndShare() {
        BasePopupFactory<FacebookSharePopup> factory(container, FacebookSharePopup::MakeTemplate());
        hub->CreateAndOpenPopup(factory);
        Advance(0.3);
        auto* popup = dynamic_cast<FacebookSharePopup*>(hub->CurrentPopup.Get());
        // A failed assertion leaves only this helper, so the calling test still goes on to its own
        // expectations.
        ASSERT_NE(popup, nullptr);
        input.Tap(popup->shareButton->Object());
    }

    std::shared_ptr<Facebook::FacebookSdk> facebook = std::make_shared<Facebook::FacebookSdk>();
    FeedbackManager* manager = nullptr;
};

} // namespace

// Sets no outcomes, so it runs on the SDK object's starting state. One tap has to give exactly one
// login request and one shared link.
TEST(FacebookSharePopup, APlayerNotSignedInSignsInWithThePublishPermissionAndSharesWithoutASecondTap) {
    TestSupport::LogCapture log;
    Fixture f;
    f.OpenAndShare();
    ASSERT_EQ(f.facebook->LoginRequests().size(), 1u);
    EXPECT_EQ(f.facebook->LoginRequests()[0], (std::vector<std::string>{"publish_actions"}));
    ASSERT_EQ(f.facebook->SharedLinks().size(), 1u);
    const auto& link = f.facebook->SharedLinks()[0];
    EXPECT_EQ(link.contentUrl, "https://example.com/game");
    EXPECT_EQ(link.contentTitle, "");
    EXPECT_EQ(link.contentDescription, "");
    EXPECT_FALSE(link.photoUrl);
    EXPECT_TRUE(log.Contains("Игра успешно опубликована на Facebook."));
    EXPECT_EQ(f.opened, (std::vector<std::string>{"FacebookSharePopup"}));
}

TEST(FacebookSharePopup, ARefusedSignInOrAFailedShareOnlyReachesTheLog) {
    // The first two rows let the share succeed, so an empty link list shows it was not reached
    // after the refused sign-in. The last two start signed in, hence 0 logins, and show that an
    // unsuccessful share adds no link.
    struct Case {
        bool signedIn;
        DialogOutcome login;
        DialogOutcome share;
        const char* logged;
        std::size_t logins;
    } cases[] = {
        {false, DialogOutcome::Cancel, DialogOutcome::Succeed, "Не удалось войти в Facebook.", 1},
        {false, DialogOutcome::Fail, DialogOutcome::Succeed, "Не удалось войти в Facebook.", 1},
        {true, DialogOutcome::Succeed, DialogOutcome::Cancel,
         "Публикация на Facebook отменена или произошла ошибка.", 0},
        {true, DialogOutcome::Succeed, DialogOutcome::Fail,
         "Публикация на Facebook отменена или произошла ошибка.", 0},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        Fixture f;
        f.facebook->SetLoggedIn(c.signedIn);
        f.facebook->loginOutcome = c.login;
        f.facebook->shareOutcome = c.share;
        f.OpenAndShare();
        EXPECT_EQ(f.facebook->LoginRequests().size(), c.logins);
        EXPECT_TRUE(f.facebook->SharedLinks().empty());
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}
