/*
 * Drives the privacy policy popup in a scripted account scene where the tests decide when and how
 * the backend answers. Each test signs in, opens the popup through the hub and keeps the task that
 * completes when the popup is done. Taps then either open documents in the fake browser or send a
 * change of the player record. Whether that task has completed tells an accepted popup from one
 * still waiting for the player.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "support/AccountTestScene.h"

using namespace Platform;
using TestSupport::AccountTestScene;

namespace {

struct PrivacyScene : AccountTestScene {
    PrivacyScene() {
        id = SignIn();
        scene.hub->OpenPrivacyPolicyPopup();
        // The task is fetched while the new popup is still the hub's current one. It sits in an
        // optional because it can only be created after the sign-in and the opening above.
        completion.emplace(scene.hub->CurrentPopup->WaitForCompletion());
        Advance(0.5);
    }
    bool Open() { return Find("PrivacyPolicyPopup") != nullptr; }
    std::string id;
    std::optional<Task<bool>> completion;
};

} // namespace

TEST(PrivacyPolicyPopup, TheLinksOpenBothDocumentsAndLeaveThePopupOpen) {
    PrivacyScene privacy;
    privacy.Tap("PrivacyPolicyPopup/Panel/PrivacyPolicyButton");
    privacy.Tap("PrivacyPolicyPopup/Panel/TermsOfServiceButton");
    privacy.Advance(1);
    EXPECT_EQ(privacy.browser->Opened(),
              (std::vector<std::string>{"https://docs.test/privacy", "https://docs.test/terms"}));
    EXPECT_TRUE(privacy.Open());
    EXPECT_FALSE(privacy.completion->IsCompleted());
}

// Both taps come before the backend answers the first: once an answer has begun the close, the
// popup takes no more taps.
TEST(PrivacyPolicyPopup, AcceptingTwiceSendsTwoChangesAndClosesOnceWithTheUtcTime) {
    PrivacyScene privacy;
    privacy.Tap("PrivacyPolicyPopup/Panel/AcceptButton");
    privacy.Tap("PrivacyPolicyPopup/Panel/AcceptButton");
    privacy.Frame();
    // Each tap has left its own request waiting, so two answers are needed. The first one already
    // begins the close, and the second must not complete the popup again.
    privacy.transport->AnswerOldest(TestSupport::PlayerAnswer(privacy.id));
    privacy.transport->AnswerOldest(TestSupport::PlayerAnswer(privacy.id));
    privacy.Frame();
    privacy.Tap("PrivacyPolicyPopup/Panel/AcceptButton"); // closing: this one sends nothing
    privacy.Frame();
    ASSERT_TRUE(privacy.completion->IsCompleted());
    EXPECT_TRUE(privacy.completion->Result());
    EXPECT_EQ(privacy.transport->CountTo("/modify"), 2);
    const auto body = Json::Parse(privacy.transport->sent.back().body);
    const std::string accepted = (*body)["user_data"]["terms_of_service_accept_date"];
    EXPECT_TRUE(std::regex_match(accepted, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{6})")))
        << accepted;
    // The stored text carries no zone, so "Z" is added to have it parsed as UTC. A local time
    // would be off by the zone's offset and miss the one-minute limit.
    const auto stored = DateTime::Parse(accepted + "Z");
    ASSERT_TRUE(stored);
    EXPECT_LT(std::chrono::abs(*stored - DateTime::UtcNow()), std::chrono::minutes(1))
        << "UTC, whatever the zone";
    EXPECT_TRUE((*body)["revenue_data"].is_null());
    EXPECT_TRUE(privacy.RunUntil([&] { return !privacy.Open(); }, 2));
}

TEST(PrivacyPolicyPopup, AnAcceptanceThatWasNotStoredKeepsThePopupOpen) {
    PrivacyScene privacy;
    // One tap is given three failing answers, yet a single recorded exception is expected below.
    for (int i = 0; i < 3; ++i)
        privacy.transport->Queue(TestSupport::Answer(500, "{}"));
    privacy.Tap("PrivacyPolicyPopup/Panel/AcceptButton");
    privacy.Advance(5);
    EXPECT_TRUE(privacy.Open());
    EXPECT_FALSE(privacy.completion->IsCompleted());
    EXPECT_EQ(privacy.crashlytics->Exceptions().size(), 1u);

    privacy.transport->Queue(TestSupport::PlayerAnswer(privacy.id));
    privacy.Tap("PrivacyPolicyPopup/Panel/AcceptButton");
    privacy.Frame();
    ASSERT_TRUE(privacy.completion->IsCompleted()) << "the player can try again";
    EXPECT_TRUE(privacy.completion->Result());
}
