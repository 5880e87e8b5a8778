// The settings popup (its general, display and account tabs) and the delete-account popup drawn
// offscreen and compared with their reference pictures (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Toggle.h"
#include "support/ReferencePicture.h"
#include "support/SettingsTestScene.h"

using namespace Platform;

namespace {

using TestSupport::PictureSize;

// The guest's id is random: the picture shows a fixed one.
constexpr const char* ShownId = "k3Jd9sQ2mXvR7tLp0aZ4bNcY8wE1";

// Repeats the whole run for each picture size with a new renderer and scene, so no state passes
// between sizes. The show function brings up the wanted screen after the popup has opened.
void DrawEach(const std::function<void(TestSupport::SettingsTestScene&)>& show, const char* screen) {
    for (const PictureSize size : TestSupport::PictureSizes) {
        auto renderer = SdlRenderer::Offscreen(size.width, size.height);
        // A fatal assertion returns from this function, so one failure leaves the remaining sizes
        // undrawn.
        ASSERT_NE(renderer, nullptr);
        {
            // The scene draws through the renderer's raw pointer; the inner block ends its life
            // before the renderer's.
            TestSupport::SettingsTestScene s(renderer.get(), {float(size.width), float(size.height)});
            s.scene.runtime.ClearColor = Color::FromHex(0x101010);
            s.OpenWithPlayer("Ada");
            s.Popup()->userIdInputField->SetTextWithoutNotify(ShownId);
            show(s);
            // A second passes so that what show started has settled before the picture is taken.
            s.Advance(1);
            const auto picture = renderer->Capture({0, 0, size.width, size.height});
            ASSERT_TRUE(picture);
            TestSupport::ExpectMatchesPicture(*picture, screen, size);
        }
    }
}

} // namespace

TEST(SettingsPictures, TheGeneralTabMatchesItsReference) {
    // Nothing to do here: the popup opens on its general tab.
    DrawEach([](TestSupport::SettingsTestScene&) {}, "settings_popup");
}

TEST(SettingsPictures, TheDisplayTabShowsItsSwitchesOnOrOffAndMatchesItsReference) {
    DrawEach(
        [](TestSupport::SettingsTestScene& s) {
            s.Show("Display");
            // One switch is turned off so that both looks appear in the same picture.
            s.Popup()->maskSwitch->SetIsOn(false);
        },
        "display_tab");
}

TEST(SettingsPictures, TheAccountTabOfAGuestMatchesItsReference) {
    DrawEach([](TestSupport::SettingsTestScene& s) { s.Show("Account"); }, "account_tab");
}

TEST(SettingsPictures, TheDeleteAccountPopupMatchesItsReference) {
    DrawEach(
        [](TestSupport::SettingsTestScene& s) {
            s.Show("Account");
            s.TapControl("Account/Anonymous/DeleteButton");
        },
        "delete_user_popup");
}
