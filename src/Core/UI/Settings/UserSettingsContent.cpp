/*
 * Builds the account tab, decides once whether the anonymous or the linked block is shown, and
 * wires the buttons of that block. Build has to set the control references before it calls
 * Construct, because Construct skips a control that isn't set. Link and unlink clicks start tasks
 * that go through RunAuthCommand, which turns a failure into false and holds the overlay by means
 * of a cancellation token; success closes the popup. Signing out and the privacy form don't take
 * that path.
 */
#include "Core/UI/Settings/UserSettingsContent.h"

#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Settings/SettingsTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/App/QuitApplication.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/AccountErrors.h"
#include "Service/User/IUserService.h"

using namespace Platform;

// Meant to run once for a component: the handlers are appended to _listeners, so a second run
// would wire the buttons again.
void UserSettingsContent::Construct(std::shared_ptr<IUserService> userService,
                                    std::shared_ptr<ISoundService> soundService, PopupHub* popupHub,
                                    std::shared_ptr<NotificationService> notifications, Platforms platforms) {
    _userService = std::move(userService);
    _soundService = std::move(soundService);
    _popupHub = popupHub;
    _notifications = std::move(notifications);
    _platforms = std::move(platforms);

    // Both blocks start hidden, so that just the one chosen below is showing.
    if (anonymousTransform) anonymousTransform->SetActive(false);
    if (linkedTransform) linkedTransform->SetActive(false);
    bool anonymous = true;
    try {
        anonymous = _userService->IsAnonymous();
    } catch (const std::exception& e) {
        // Nobody signed in: nothing is linked, so the tab offers what an anonymous player has.
        Log::Error("The account tab found nobody signed in: {}", e.what());
    }
    if (anonymous)
        SetupAnonymous();
    else
        SetupLinked();
    if (consentOptionsButton)
        _listeners.push_back(consentOptionsButton->onClick.AddListener([this] { ShowPrivacyOptionsForm(); }));
    RefreshConsentButton();
    // Hidden in either state; no click handler is attached to it here.
    if (requestAuthorizationTrackingButton) requestAuthorizationTrackingButton->Object().SetActive(false);
}

// "google.com" gives "Google Play Games"; an id that matches none of the three, the empty one
// included, gives "Google".
std::string UserSettingsContent::GetProviderId(const std::string& providerId) {
    if (providerId == FacebookProviderId) return "Facebook";
    if (providerId == AppleProviderId) return "Apple";
    if (providerId == GoogleProviderId) return "Google Play Games";
    return "Google";
}

void UserSettingsContent::SetupAnonymous() {
    if (anonymousTransform) anonymousTransform->SetActive(true);
    if (appleButton) appleButton->Object().SetActive(false);
    // The commands capture the user service by shared pointer rather than this component, so a
    // running sign-in keeps the service alive.
    WireLink(
        appleButton.Get(), [user = _userService] { return user->LoginInWithApple(true); }, AppleLinkError);
    WireLink(
        facebookButton.Get(), [user = _userService] { return user->LoginInWithFacebook(true); },
        FacebookLinkError);
    WireLink(
        googlePlayGamesButton.Get(), [user = _userService] { return user->LoginInWithGooglePlayGames(true); },
        GooglePlayGamesLinkError);
    if (anonymousDeleteButton)
        _listeners.push_back(anonymousDeleteButton->onClick.AddListener([this] { OpenDeleteUserPopup(); }));
}

// The click handler keeps its own command and message and hands Link copies, so the button works
// again after a refused or failed attempt.
void UserSettingsContent::WireLink(Button* button, std::function<Task<bool>()> command, std::string message) {
    if (!button) return;
    _listeners.push_back(
        button->onClick.AddListener([this, command = std::move(command), message = std::move(message)] {
            Tasks().Start(Link(command, message), "link an account");
        }));
}

// A refusal and an exception both arrive here as false, so the user service is asked for the
// cause. With no failure on record the method ends silently; CredentialAlreadyInUse shows the
// provider's own message, and another failure the general one.
Task<> UserSettingsContent::Link(std::function<Task<bool>()> command, std::string message) {
    auto run = RunAuthCommand(std::move(command)); // named, see UnlinkCommand
    const bool linked = co_await run;
    if (linked) {
        // The close isn't awaited, and no member is touched after it.
        if (_popupHub) _popupHub->CloseCurrentPopup().Forget();
        co_return;
    }
    // A refused dialog is no failure; an identity in use elsewhere has its own message.
    const auto failure = _userService ? _userService->LastSignInFailure() : std::nullopt;
    if (!failure) co_return;
    if (_notifications)
        _notifications->ShowError(LinkErrorTitle,
                                  *failure == Platform::Firebase::AuthError::CredentialAlreadyInUse
                                      ? message
                                      : std::string(LinkFailedMessage));
}

void UserSettingsContent::SetupLinked() {
    if (linkedTransform) linkedTransform->SetActive(true);
    std::string providerId;
    // Just the first provider counts, both for the name shown and for what the unlink button
    // removes. The id stays empty without authentication, a user or a provider.
    if (const auto user = _platforms.auth ? _platforms.auth->CurrentUser() : std::nullopt;
        user && !user->ProviderIds.empty())
        providerId = user->ProviderIds.front();
    if (text) text->text = LinkedText + GetProviderId(providerId);
    if (signOutButton)
        _listeners.push_back(signOutButton->onClick.AddListener([this] {
            // Signing out has to come first, since the next statement asks the application to
            // quit.
            if (_platforms.auth) _platforms.auth->SignOut();
            if (_platforms.quit) (*_platforms.quit)();
        }));
    // The id is captured by value, so a click unlinks the provider that was read when the tab was
    // set up.
    if (unlinkedButton)
        _listeners.push_back(unlinkedButton->onClick.AddListener(
            [this, providerId] { Tasks().Start(UnlinkCommand(providerId), "unlink the account"); }));
    if (deleteButton)
        _listeners.push_back(deleteButton->onClick.AddListener([this] { OpenDeleteUserPopup(); }));
}

Task<> UserSettingsContent::UnlinkCommand(std::string providerId) {
    // Named, not a temporary of the co_await (see docs/architecture.md on GCC 12).
    auto command = RunAuthCommand([this, providerId] { return Unlink(providerId); });
    // The result can be dropped: Unlink closes the popup itself on success, and RunAuthCommand has
    // already dealt with a failure.
    co_await command;
}

Task<bool> UserSettingsContent::Unlink(std::string providerId) {
    // Thrown inside the coroutine, so it ends in RunAuthCommand's catch-all and becomes false
    // instead of leaving the click handler.
    if (!_platforms.auth) throw std::runtime_error("The account tab has no authentication");
    co_await _platforms.auth->UnlinkAsync(providerId);
    if (_popupHub) _popupHub->CloseCurrentPopup().Forget();
    co_return true;
}

void UserSettingsContent::OpenDeleteUserPopup() {
    if (_popupHub) _popupHub->OpenDeleteUserPopup();
}

void UserSettingsContent::ShowPrivacyOptionsForm() {
    Log::Debug("Showing privacy options form.");
    if (!_platforms.consent) return;
    // The form reports back later, when the tab may be gone. The callback therefore tests this
    // reference before refreshing the button, and holds the crash reporter itself so that an error
    // can still be logged.
    const ObjectRef<UserSettingsContent> self(this);
    _platforms.consent->ShowPrivacyOptionsForm(
        [self, crashlytics = _platforms.crashlytics](const std::optional<std::string>& error) {
            if (error && crashlytics) crashlytics->Log("Error showing privacy options form: " + *error);
            if (self) self->RefreshConsentButton();
        });
}

// Runs at set-up and again after the form reports back, because the player's choice may change the
// requirement. Without a consent object the button stays hidden.
void UserSettingsContent::RefreshConsentButton() {
    if (!consentOptionsButton) return;
    const bool required = _platforms.consent && _platforms.consent->PrivacyOptionsRequirementStatus() ==
                                                    Ads::PrivacyOptionsRequirement::Required;
    consentOptionsButton->Object().SetActive(required);
}

Task<bool> UserSettingsContent::RunAuthCommand(std::function<Task<bool>()> factory) {
    PlayClick();
    CancellationTokenSource cancellation;
    ShowOverlay(cancellation.Token());
    bool result = false;
    try {
        // The factory is called inside the try, so an exception thrown while the task is being
        // created is handled like one thrown while it runs. As a by-value parameter it lives until
        // the coroutine ends.
        result = co_await factory();
    } catch (const OperationCanceledException&) {
        throw; // the tab went away: nothing to report
    } catch (...) {
        if (_platforms.crashlytics) AccountErrors::Record(*_platforms.crashlytics, std::current_exception());
        result = false;
    }
    co_await Checkpoint();
    // Cancelling is what takes the overlay down: it runs the callback registered by ShowOverlay.
    // Success and a recorded failure both come through here.
    cancellation.Cancel();
    co_return result;
}

void UserSettingsContent::PlayClick() {
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
}

// Overlapping commands share one overlay through the _overlays count. With two running, the first
// raises it to 1 and shows the overlay, the second raises it to 2 and changes nothing; the first
// to end lowers it to 1 and returns early, and the last reaches 0 and hides it.
void UserSettingsContent::ShowOverlay(CancellationToken token) {
    if (token.IsCancellationRequested()) return;
    if (_overlays++ == 0) {
        if (overlay) overlay->SetActive(true);
        TweenManager* tweens = SceneTweens::Find(Object());
        if (spinner && tweens) {
            // One turn of -360 degrees takes 1.5 seconds. Incremental loops carry on from the
            // angle reached, and the endless repeat runs until _spin is killed.
            _spin = RectTransformTweens::RotateBy(*tweens, spinner->Transform(), -360, SpinnerTurnTime);
            _spin.SetLoops(-1, LoopType::Incremental);
        }
    }
    _overlayRegistrations.push_back(token.Register([this] {
        if (--_overlays > 0) return;
        _overlays = 0;
        HideOverlay();
    }));
}

void UserSettingsContent::HideOverlay() {
    _spin.Kill(); // stops where it stands
    if (overlay) overlay->SetActive(false);
}

// The registered callbacks capture this component, so their registrations must not outlive it.
void UserSettingsContent::OnDestroy() {
    _overlayRegistrations.clear();
    _spin.Kill();
}

namespace {

// Relies on WideButton having put a Button on the object, since the component is dereferenced
// directly.
Button& AddButton(SceneObject& block, const char* name, int index, const char* caption, Color face) {
    return *SettingsTemplate::WideButton(block, name, index, caption, face).GetComponent<Button>();
}

} // namespace

UserSettingsContent& UserSettingsContent::Build(SceneObject& page, DiContainer& container) {
    auto& content = page.AddComponent<UserSettingsContent>();

    // The two blocks fill the same page and reuse the same row indexes, which works because
    // Construct activates just one of them.
    auto& anonymous = TemplateKit::Stretched(page, "Anonymous");
    auto& hint = SettingsTemplate::Row(anonymous, "Hint", 0, {});
    TemplateKit::Label(hint, "Link your account to keep your discoveries.", Theme::SmallSize + 2,
                       Theme::TextDim);
    content.anonymousTransform = &anonymous;
    content.facebookButton = &AddButton(anonymous, "FacebookButton", 1, "Link Facebook", Theme::ButtonFace);
    content.googlePlayGamesButton =
        &AddButton(anonymous, "GooglePlayGamesButton", 2, "Link Google Play Games", Theme::ButtonFace);
    content.appleButton = &AddButton(anonymous, "AppleButton", 3, "Link Apple", Theme::ButtonFace);
    content.anonymousDeleteButton = &AddButton(anonymous, "DeleteButton", 4, "Delete account", Theme::Error);

    auto& linked = TemplateKit::Stretched(page, "Linked");
    content.linkedTransform = &linked;
    content.text = &TemplateKit::Label(SettingsTemplate::Row(linked, "Text", 0, {}), LinkedText,
                                       Theme::SmallSize + 2, Theme::Text);
    content.signOutButton = &AddButton(linked, "SignOutButton", 1, "Sign out", Theme::ButtonFace);
    content.unlinkedButton = &AddButton(linked, "UnlinkButton", 2, "Unlink", Theme::ButtonFace);
    // Index 3 is left free so that deleting sits in the same place as in the anonymous block, 24 +
    // 4 * 144 = 600 from the top.
    content.deleteButton = &AddButton(linked, "DeleteButton", 4, "Delete account", Theme::Error);

    // These two belong to the page and not to a block, so their visibility doesn't depend on the
    // account state; they start at index 5, below both blocks' rows.
    content.consentOptionsButton =
        &AddButton(page, "ConsentOptionsButton", 5, "Privacy options", Theme::ButtonFace);
    content.requestAuthorizationTrackingButton =
        &AddButton(page, "RequestAuthorizationTrackingButton", 6, "Allow tracking", Theme::ButtonFace);

    const PopupTemplate::Overlay cover = PopupTemplate::MakeOverlay(page);
    cover.spinner.SetActive(true); // shown and hidden with its overlay
    content.overlay = &cover.overlay;
    content.spinner = &cover.spinner;

    // Comes last, as it needs the references set above. What TryResolve supplies may be null and
    // is tested before use; the braced values must follow the field order of Platforms.
    content.Construct(
        container.Resolve<IUserService>(), container.Resolve<ISoundService>(),
        container.Resolve<PopupHub>().get(), container.TryResolve<NotificationService>(),
        {container.Resolve<Firebase::Authentication>(), container.TryResolve<Firebase::Crashlytics>(),
         container.TryResolve<Ads::ConsentInformation>(), container.Resolve<QuitApplication>()});
    return content;
}
