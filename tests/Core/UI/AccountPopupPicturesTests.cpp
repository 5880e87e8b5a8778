// Draws the registration and privacy popups offscreen and compares them with their reference
// pictures in tests/data (see support/ReferencePicture.h to regenerate them).
#include <gtest/gtest.h>

#include "Platform/Render/SdlRenderer.h"
#include "support/AccountTestScene.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Width = 540; // half the reference resolution, as a window opens
constexpr int Height = 960;

std::optional<ImageData> Draw(TestSupport::AccountTestScene& account, SdlRenderer& renderer) {
    account.Advance(0.5); // the popup has faded in
    return renderer.Capture({0, 0, Width, Height});
}

} // namespace

TEST(AccountPopupPictures, TheRegistrationPopupOffersItsSignIns) {
    auto renderer = SdlRenderer::Offscreen(Width, Height);
    ASSERT_NE(renderer, nullptr);
    TestSupport::AccountTestScene account(renderer.get(), {Width, Height});
    auto init = account.service->Init();
    ASSERT_NE(account.Find("RegistrationPopup"), nullptr);
    const auto picture = Draw(account, *renderer);
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "registration_popup");
}

TEST(AccountPopupPictures, ThePrivacyPopupLinksItsDocuments) {
    auto renderer = SdlRenderer::Offscreen(Width, Height);
    ASSERT_NE(renderer, nullptr);
    TestSupport::AccountTestScene account(renderer.get(), {Width, Height});
    account.SignIn();
    account.scene.hub->OpenPrivacyPolicyPopup();
    const auto picture = Draw(account, *renderer);
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "privacy_policy_popup");
}
