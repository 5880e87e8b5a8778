// Draws the registration and privacy popups offscreen and compares them with their reference
// pictures (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Platform/Render/SdlRenderer.h"
#include "support/AccountTestScene.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

using TestSupport::PictureSize;

// `open` returns what must live until the picture is taken (a pending task), or nothing.
void DrawEach(const std::function<std::shared_ptr<void>(TestSupport::AccountTestScene&)>& open,
              const char* screen) {
    for (const PictureSize size : TestSupport::PictureSizes) {
        auto renderer = SdlRenderer::Offscreen(size.width, size.height);
        ASSERT_NE(renderer, nullptr);
        TestSupport::AccountTestScene account(renderer.get(), {float(size.width), float(size.height)});
        const auto keep = open(account);
        account.Advance(0.5); // the popup has faded in
        const auto picture = renderer->Capture({0, 0, size.width, size.height});
        ASSERT_TRUE(picture);
        TestSupport::ExpectMatchesPicture(*picture, screen, size);
    }
}

} // namespace

TEST(AccountPopupPictures, TheRegistrationPopupOffersItsSignIns) {
    DrawEach(
        [](TestSupport::AccountTestScene& account) {
            auto init = std::make_shared<Platform::Task<>>(account.service->Init());
            EXPECT_NE(account.Find("RegistrationPopup"), nullptr);
            return init;
        },
        "registration_popup");
}

TEST(AccountPopupPictures, ThePrivacyPopupLinksItsDocuments) {
    DrawEach(
        [](TestSupport::AccountTestScene& account) {
            account.SignIn();
            account.scene.hub->OpenPrivacyPolicyPopup();
            return std::shared_ptr<void>();
        },
        "privacy_policy_popup");
}
