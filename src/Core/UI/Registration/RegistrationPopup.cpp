/*
 * Builds the sign-up popup with its four choices and provides the helpers around them: the click
 * sound, error recording, the lookup from a choice to its button, and a spinner tied to
 * cancellation tokens. MakeTemplate fills the button references that SignUpButton later returns.
 * Overlapping ShowOverlay calls share one spinner through the counter _overlays.
 */
#include "Core/UI/Registration/RegistrationPopup.h"

#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/UI/Button.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/AccountErrors.h"

using namespace Platform;

void RegistrationPopup::InjectServices(DiContainer& container) {
    _crashlytics = container.Resolve<Firebase::Crashlytics>();
}

void RegistrationPopup::PlayClick() {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

// Takes the reporter as an argument and does nothing when it is null, so callers need no check of
// their own.
void RegistrationPopup::Report(Firebase::Crashlytics* crashlytics, std::exception_ptr error) {
    if (crashlytics) AccountErrors::Record(*crashlytics, error);
}

ObjectRef<Button> RegistrationPopup::SignUpButton(SignUpChoice choice) const {
    switch (choice) {
    case SignUpChoice::Guest:
        return anonymousSignUpButton;
    case SignUpChoice::GoogleGames:
        return googleGamesSignUpButton;
    case SignUpChoice::Facebook:
        return facebookSignUpButton;
    case SignUpChoice::Apple:
        return appleSignUpButton;
    }
    // Reached only for a value outside the four choices; the caller then gets an empty reference.
    return nullptr;
}

// Shows the spinner until the token is cancelled, so the caller has to cancel it to end the
// overlay. With two overlays, the first cancellation lowers the count from 2 to 1 and the spinner
// stays; the second brings it to 0 and hides it.
void RegistrationPopup::ShowOverlay(CancellationToken token) {
    // A token that is already cancelled marks an overlay that is over, so nothing is counted or
    // shown.
    if (token.IsCancellationRequested()) return;
    ++_overlays;
    ShowSpinner();
    _overlayRegistrations.push_back(token.Register([this] {
        if (--_overlays <= 0) {
            _overlays = 0;
            HideSpinner();
        }
    }));
}

namespace {

constexpr float ButtonWidth = 720;
constexpr float ButtonSpacing = 32;

Button& AddChoice(SceneObject& panel, std::string name, const char* caption, Color face, int index) {
    // y is the button's centre above the panel's bottom edge: index 0 starts one margin up, and
    // each further index adds a button height plus 32.
    const float y = Theme::Margin + Theme::ButtonHeight / 2 + index * (Theme::ButtonHeight + ButtonSpacing);
    auto& object =
        TemplateKit::Anchored(panel, std::move(name), {0.5f, 0}, {0, y}, {ButtonWidth, Theme::ButtonHeight});
    object.Transform().pivot = {0.5f, 0.5f};
    return TemplateKit::MakeButton(object, face, caption);
}

} // namespace

// The returned function builds a new popup object under the given parent each time it is called.
Template RegistrationPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "RegistrationPopup");
        auto& popup = root.AddComponent<RegistrationPopup>();
        auto& panel = PopupTemplate::MakePanel(root, {900, 1000});
        PopupTemplate::AddTitle(panel, TitleText);
        auto& message = TemplateKit::Row(panel, "Message", 150, 160, Theme::Margin, Theme::Margin);
        TemplateKit::Label(message, MessageText, Theme::BodySize, Theme::TextDim);
        // From the bottom up: guest (the main choice), the games service, the social network, Apple.
        popup.anonymousSignUpButton = &AddChoice(panel, "AnonymousSignUpButton", GuestText, Theme::Accent, 0);
        popup.googleGamesSignUpButton =
            &AddChoice(panel, "GoogleGamesSignUpButton", GoogleGamesText, Theme::ButtonFace, 1);
        popup.facebookSignUpButton =
            &AddChoice(panel, "FacebookSignUpButton", FacebookText, Theme::ButtonFace, 2);
        popup.appleSignUpButton = &AddChoice(panel, "AppleSignUpButton", AppleText, Theme::ButtonFace, 3);
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
