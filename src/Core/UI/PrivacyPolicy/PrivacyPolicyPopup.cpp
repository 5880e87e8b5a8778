/*
 * Builds the consent popup and handles its three buttons. MakeTemplate creates the layout and
 * fills the button references, InjectServices fetches the services and document links, and
 * Initialize connects the two. The link buttons just open a page, while accept starts AcceptAsync,
 * which writes the acceptance to the user record and finishes the popup only if that succeeds.
 */
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"

#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Browser/Browser.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void PrivacyPolicyPopup::InjectServices(DiContainer& container) {
    _userService = container.Resolve<IUserService>();
    _browser = container.Resolve<Browser>();
    // Links is copied, so the popup keeps its own addresses; the container must have them bound,
    // as BindAccountPopups does.
    _links = *container.Resolve<Links>();
    _notifications = container.TryResolve<NotificationService>(); // none: no toast is shown
}

void PrivacyPolicyPopup::Initialize() {
    // The base class is initialized first, then the popup adds its own listeners to the shared
    // list.
    BasePopup::Initialize();
    if (privacyPolicyButton)
        listeners.push_back(
            privacyPolicyButton->onClick.AddListener([this] { OpenLink(_links.PrivacyPolicyUrl); }));
    if (termsOfServiceButton)
        listeners.push_back(
            termsOfServiceButton->onClick.AddListener([this] { OpenLink(_links.TermsOfServiceUrl); }));
    if (acceptButton)
        listeners.push_back(acceptButton->onClick.AddListener(
            [this] { Tasks().Start(AcceptAsync(), "accept the privacy policy"); }));
}

// An empty address or a missing browser is logged and the tap does nothing more, leaving the popup
// as it was.
void PrivacyPolicyPopup::OpenLink(const std::string& url) const {
    if (url.empty() || !_browser) {
        Log::Error("The privacy popup has no address for this document");
        return;
    }
    _browser->OpenURL(url);
}

Task<> PrivacyPolicyPopup::AcceptAsync() {
    // Without the account service nothing could be stored, so this fails with an exception instead
    // of completing as if accepted.
    if (!_userService) throw std::runtime_error("The privacy popup has no account service");
    UserDataDto accepted;
    // The time is taken when the player accepts, before the request, and in UTC, so it does not
    // depend on the device's time zone.
    accepted.terms_of_service_accept_date = DateTime::UtcNow().Format(AcceptDateFormat);
    const bool stored = co_await _userService->ModifyUser(std::nullopt, accepted);
    // Returning here skips both the close and the result, so whoever awaits the popup keeps
    // waiting and the player can press accept again.
    if (!stored) {
        if (_notifications) _notifications->ShowError(ErrorTitle, ErrorMessage);
        co_return;
    }
    // Closing is not awaited, so the result is set without waiting for the close to finish.
    Close().Forget();
    Tcs().TrySetResult(true);
}

namespace {

// Places a link button by its centre, measured from the middle of the panel's bottom edge. At x of
// -200 and 200 with a width of 380, the two buttons span -390 to -10 and 10 to 390, leaving a gap
// of 20. The height leaves one button height and two margins free below them.
SceneObject& AddLink(SceneObject& panel, std::string name, const char* caption, float x) {
    auto& object = TemplateKit::Anchored(panel, std::move(name), {0.5f, 0},
                                         {x, 2 * Theme::Margin + Theme::ButtonHeight * 1.5f},
                                         {380, Theme::ButtonHeight});
    object.Transform().pivot = {0.5f, 0.5f};
    TemplateKit::MakeButton(object, Theme::ButtonFace, caption, Theme::SmallSize + 4);
    return object;
}

} // namespace

Template PrivacyPolicyPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "PrivacyPolicyPopup");
        auto& popup = root.AddComponent<PrivacyPolicyPopup>();
        auto& panel = PopupTemplate::MakePanel(root, {900, 820});
        PopupTemplate::AddTitle(panel, TitleText);
        auto& message = TemplateKit::Row(panel, "Message", 150, 220, Theme::Margin, Theme::Margin);
        TemplateKit::Label(message, MessageText, Theme::SmallSize + 6, Theme::Text);
        popup.privacyPolicyButton =
            AddLink(panel, "PrivacyPolicyButton", PrivacyPolicyText, -200).GetComponent<Button>();
        popup.termsOfServiceButton =
            AddLink(panel, "TermsOfServiceButton", TermsOfServiceText, 200).GetComponent<Button>();
        auto& accept = PopupTemplate::AddBottomButton(panel, "AcceptButton", AcceptText);
        accept.GetComponent<Image>()->color = Theme::Accent; // the main action
        popup.acceptButton = accept.GetComponent<Button>();
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
