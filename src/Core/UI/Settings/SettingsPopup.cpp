/*
 * Builds a popup of three tab pages and connects its controls to the sound, settings, element,
 * tutorial and browser services. The template makes the object tree and fills the popup's
 * references, InjectServices gathers the services, and Initialize shows the current state and
 * attaches the listeners. References and services must both be there by then, because Initialize
 * passes over a missing control without a later try. A handler then calls its service, and the
 * music and sound buttons read the state back for their caption. The name, copy, display and
 * account controls are wired by components of their own.
 */
#include "Core/UI/Settings/SettingsPopup.h"

#include "Core/UI/CommonUI/TabButton.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Settings/CopyButton.h"
#include "Core/UI/Settings/ElementSettingsContent.h"
#include "Core/UI/Settings/NameSettings.h"
#include "Core/UI/Settings/SettingsTemplate.h"
#include "Core/UI/Settings/TutorialReplay.h"
#include "Core/UI/Settings/UserSettingsContent.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Browser/Browser.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Service/App/QuitApplication.h"
#include "Service/Elements/IElementService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void SettingsPopup::InjectServices(DiContainer& container) {
    // The values are matched to the members by position, so a new member needs its value at the
    // same place here. The two TryResolve results may be null, and their users check for it. The
    // tutorial and the element service are taken through a Lazy, and the links are copied out of
    // the resolved instance.
    _services = {container.Resolve<IUserService>(),
                 container.Resolve<SettingsService>(),
                 std::make_shared<Lazy<TutorialReplay>>(container),
                 std::make_shared<Lazy<IElementService>>(container),
                 container.TryResolve<Notifications::AndroidNotificationCenter>(),
                 container.TryResolve<Browser>(),
                 *container.Resolve<PrivacyPolicyPopup::Links>(),
                 container.Resolve<QuitApplication>()};
}

void SettingsPopup::Initialize() {
    BasePopup::Initialize();
    if (userIdInputField && _services.userService)
        userIdInputField->SetTextWithoutNotify(_services.userService->GetUserId());
    if (musicToggle) listeners.push_back(musicToggle->onClick.AddListener([this] { ToggleMusic(); }));
    if (soundToggle) listeners.push_back(soundToggle->onClick.AddListener([this] { ToggleSound(); }));
    if (musicVolume)
        listeners.push_back(
            musicVolume->onValueChanged.AddListener([this](float value) { SetMusicVolume(value); }));
    if (soundVolume)
        listeners.push_back(
            soundVolume->onValueChanged.AddListener([this](float value) { SetSoundVolume(value); }));
    if (clearCacheButton)
        listeners.push_back(clearCacheButton->onClick.AddListener([this] { ClearCache(); }));
    // Both buttons were built with the ON caption, so they need the service's real state before
    // they are right for a player who switched one off.
    SetToggleSound();
    SetToggleMusic();
    // Showing the stored volumes is no change of them: nothing is written at opening.
    if (soundService && musicVolume) musicVolume->SetValueWithoutNotify(soundService->MusicVolume());
    if (soundService && soundVolume) soundVolume->SetValueWithoutNotify(soundService->SoundVolume());
    // Hides the button's parent, which in this popup's template is the whole restore row, and
    // attaches no listener to the button.
    if (restoreButton)
        if (auto* parent = restoreButton->Transform().Parent()) parent->Object().SetActive(false);
    if (runTutorialButton)
        listeners.push_back(runTutorialButton->onClick.AddListener([this] { RunTutorial(); }));
    if (notificationButton)
        listeners.push_back(notificationButton->onClick.AddListener([this] {
            // The click sounds even where there is no notification centre to open.
            PlayClick();
            if (_services.notifications) _services.notifications->OpenNotificationSettings();
        }));
    if (privacyPolicyButton)
        listeners.push_back(
            privacyPolicyButton->onClick.AddListener([this] { OpenLink(_services.links.PrivacyPolicyUrl); }));
    if (termsOfServiceButton)
        listeners.push_back(termsOfServiceButton->onClick.AddListener(
            [this] { OpenLink(_services.links.TermsOfServiceUrl); }));
    SetupTemp();
}

Task<> SettingsPopup::Open(std::any param) {
    // The sound is requested before the base class starts opening; the base task is returned as it
    // is, so a caller waits for the opening and not for the sound.
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::SettingsMenuTap);
    return BasePopup::Open(std::move(param));
}

void SettingsPopup::PlayClick() {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

void SettingsPopup::ToggleMusic() {
    PlayClick();
    // Flips what the service holds now, not a copy kept in the popup. The caption is then read
    // from the service again, so it shows the state the service really took.
    if (soundService) soundService->SetMusicToggle(!soundService->MusicToggle());
    SetToggleMusic();
}

void SettingsPopup::ToggleSound() {
    PlayClick();
    if (soundService) soundService->SetSoundToggle(!soundService->SoundToggle());
    SetToggleSound();
}

void SettingsPopup::SetToggleMusic() {
    if (musicToggleText && soundService)
        musicToggleText->text = soundService->MusicToggle() ? OnText : OffText;
}

void SettingsPopup::SetToggleSound() {
    if (soundToggleText && soundService)
        soundToggleText->text = soundService->SoundToggle() ? OnText : OffText;
}

void SettingsPopup::SetMusicVolume(float value) {
    if (soundService) soundService->SetMusicVolume(value);
}

void SettingsPopup::SetSoundVolume(float value) {
    if (soundService) soundService->SetSoundVolume(value);
}

void SettingsPopup::ClearCache() {
    PlayClick();
    // The cache is cleared first, since the quit request after it ends the application.
    if (_services.elementService) (*_services.elementService)->ClearElementCache();
    if (_services.quit) (*_services.quit)();
}

void SettingsPopup::OpenLink(const std::string& url) const {
    // An empty address and a missing browser end the same way: one log line, and nothing is
    // opened.
    if (url.empty() || !_services.browser) {
        Log::Error("The settings popup has no address for this document");
        return;
    }
    _services.browser->OpenURL(url);
}

void SettingsPopup::RunTutorial() {
    PopupHub* hub = popupHub.Get();
    if (!hub) return;
    // The callback carries its own share of the lazy tutorial instead of this, so it does not
    // depend on the popup still existing when the hub runs it.
    hub->CloseThenOpen(*this, [tutorialView = _services.tutorialView] {
        if (!tutorialView) return;
        const auto& tutorial = tutorialView->Value();
        // The resolved replay may be null or have no function set; in both cases nothing is run.
        if (tutorial && tutorial->run) tutorial->run();
    });
}

void SettingsPopup::SetupTemp() {
    // The state is set without notification and before the listener is attached, so showing the
    // record neither plays the click nor saves anything.
    const auto wire = [this](Toggle* toggle, bool shown, void (SettingsPopup::*handler)(bool)) {
        if (!toggle) return;
        toggle->SetIsOnWithoutNotify(shown);
        listeners.push_back(
            toggle->onValueChanged.AddListener([this, handler](bool value) { (this->*handler)(value); }));
    };
    if (!_services.settingsService) return;
    const Settings& settings = *_services.settingsService->GetSettings();
    wire(maskSwitch.Get(), settings.showWithMask, &SettingsPopup::MaskSwitch);
    wire(flaskSwitch.Get(), settings.showFlask, &SettingsPopup::FlaskSwitch);
    wire(slimSwitch.Get(), settings.showSlim, &SettingsPopup::SlimSwitch);
}

// Shared by the three look switches: member picks the field, so turning the flask on arrives as
// &Settings::showFlask with true. The field is changed in the record the service handed out, and
// that same record is passed back to be saved, which keeps the other settings as they are.
void SettingsPopup::SaveLook(bool Settings::*member, bool value) {
    PlayClick();
    if (!_services.settingsService) return;
    const auto& settings = _services.settingsService->GetSettings();
    (*settings).*member = value;
    _services.settingsService->SaveSettings(settings);
}

// This handler and the two after it share one signature, which lets SetupTemp pass each as a
// member pointer to the same wiring code.
void SettingsPopup::MaskSwitch(bool value) {
    SaveLook(&Settings::showWithMask, value);
}

void SettingsPopup::FlaskSwitch(bool value) {
    SaveLook(&Settings::showFlask, value);
}

void SettingsPopup::SlimSwitch(bool value) {
    SaveLook(&Settings::showSlim, value);
}

namespace {

constexpr Vector2 PanelSize{960, 1680};
constexpr float TabsTop = 150;
constexpr float TabHeight = 120;
constexpr float TabSpacing = 16;
// 150 + 120 + 16 = 286, so the pages begin 16 below the lower edge of the tabs.
constexpr float PagesTop = TabsTop + TabHeight + 16;
constexpr float ToggleWidth = 160;
constexpr float VolumeWidth = 380;

// Plain pointers into the tree being built, used only while the template links the tabs and fills
// their pages.
struct Tab {
    TabButton* button;
    SceneObject* page;
};

// A tab of the row under the title and its page below it; the page marks its tab with an accent bar.
Tab AddTab(SceneObject& panel, const char* name, const char* caption, int index, int count) {
    // The tabs share what is left of the panel's width after both margins and the gaps between
    // them: for three tabs that is (960 - 2 * Margin - 2 * 16) / 3. Each further tab starts one
    // width and one gap to the right.
    const float width = (PanelSize.x - 2 * Theme::Margin - (count - 1) * TabSpacing) / count;
    const float left = Theme::Margin + index * (width + TabSpacing);
    auto& tab =
        TemplateKit::Anchored(panel, std::string(name) + "Tab", {0, 1}, {left, -TabsTop}, {width, TabHeight});
    tab.Transform().pivot = {0, 1};
    TemplateKit::MakeButton(tab, Theme::Field, caption, Theme::SmallSize + 4);
    auto& button = tab.AddComponent<TabButton>();

    auto& page = TemplateKit::Stretched(panel, std::string(name) + "Page");
    page.Transform().SetOffsets({0, Theme::Margin}, {0, -PagesTop});
    // The marker belongs to the page, so it is shown and hidden with it, yet it is drawn over the
    // tab. The page's top is 286 below the panel's, and 24 up from there is 262; with a height of
    // 8 the bar ends at 270, exactly the tab's lower edge (150 + 120).
    auto& marker = TemplateKit::Anchored(page, "TabMarker", {0, 1}, {left, 16 + 8}, {width, 8});
    marker.Transform().pivot = {0, 1};
    TemplateKit::Fill(marker, Theme::Accent);
    button.content = &page;
    return {&button, &page};
}

// A music or sound row: the volume slider, then the switch that reads "ON" or "OFF".
void AddSoundRow(SceneObject& page, const char* name, int index, const char* caption,
                 ObjectRef<Slider>& volume, ObjectRef<Button>& toggle, ObjectRef<Text>& toggleText) {
    auto& row = SettingsTemplate::Row(page, name, index, caption);
    // Set in by 160 + 32 = 192, which is the width of the switch and a gap of 32.
    volume =
        &TemplateKit::MakeSlider(SettingsTemplate::Control(row, "Volume", ToggleWidth + 32, VolumeWidth));
    auto& button = SettingsTemplate::Control(row, "Toggle", 0, ToggleWidth);
    toggle = &TemplateKit::MakeButton(button, Theme::ButtonFace, SettingsPopup::OnText, Theme::SmallSize + 4);
    // Relies on the button's caption being a child object named "Text"; SetToggleMusic and
    // SetToggleSound rewrite it through this reference.
    toggleText = button.Find("Text")->GetComponent<Text>();
}

Button& AddWide(SceneObject& page, const char* name, int index, const char* caption) {
    return *SettingsTemplate::WideButton(page, name, index, caption, Theme::ButtonFace)
                .GetComponent<Button>();
}

void BuildGeneral(SceneObject& page, SettingsPopup& popup, DiContainer& container) {
    // Rows are placed by number, 0 to 8 on this page without repeats, so a row put in between
    // needs the later ones renumbered.
    NameSettings::Build(page, 0, container);

    auto& idRow = SettingsTemplate::Row(page, "UserId", 1, {});
    constexpr float CopyWidth = 240;
    auto& idField = SettingsTemplate::Control(idRow, "InputField", 0, 0);
    idField.Transform().anchorMin = {0, 0.5f};
    // Ends 240 + 24 = 264 before the row's right edge, which leaves room for the copy button and a
    // gap.
    idField.Transform().SetOffsets({0, -SettingsTemplate::RowHeight / 2},
                                   {-(CopyWidth + 24), SettingsTemplate::RowHeight / 2});
    auto& field = TemplateKit::MakeInputField(idField, "Player ID", Theme::SmallSize - 2);
    field.interactable = false; // shown to be copied, not edited
    popup.userIdInputField = &field;
    auto& copy = SettingsTemplate::Control(idRow, "CopyButton", 0, CopyWidth);
    TemplateKit::MakeButton(copy, Theme::ButtonFace, "Copy", Theme::SmallSize + 4);
    auto& copyButton = copy.AddComponent<CopyButton>();
    copyButton.inputField = &field;
    copyButton.Construct(container.Resolve<Clipboard>());

    AddSoundRow(page, "Music", 2, "Music", popup.musicVolume, popup.musicToggle, popup.musicToggleText);
    AddSoundRow(page, "Sound", 3, "Sound", popup.soundVolume, popup.soundToggle, popup.soundToggleText);
    popup.notificationButton = &AddWide(page, "NotificationButton", 4, "Notification settings");
    popup.clearCacheButton = &AddWide(page, "ClearCacheButton", 5, "Clear element cache");
    popup.runTutorialButton = &AddWide(page, "RunTutorialButton", 6, "Replay tutorial");

    auto& links = SettingsTemplate::Row(page, "Links", 7, {});
    // Two buttons and the 24 between them fill the row: half + 24 + half is the panel's width less
    // both margins.
    const float half = (PanelSize.x - 2 * Theme::Margin - 24) / 2;
    auto& privacy = SettingsTemplate::Control(links, "PrivacyPolicyButton", half + 24, half);
    popup.privacyPolicyButton = &TemplateKit::MakeButton(
        privacy, Theme::Field, PrivacyPolicyPopup::PrivacyPolicyText, Theme::SmallSize + 2);
    auto& terms = SettingsTemplate::Control(links, "TermsOfServiceButton", 0, half);
    popup.termsOfServiceButton = &TemplateKit::MakeButton(
        terms, Theme::Field, PrivacyPolicyPopup::TermsOfServiceText, Theme::SmallSize + 2);

    auto& restore = SettingsTemplate::Row(page, "Restore", 8, {});
    // Placed directly under the row, because Initialize hides this button's parent; an object in
    // between would be hidden instead and the row would stay.
    popup.restoreButton =
        &TemplateKit::MakeButton(TemplateKit::Stretched(restore, "RestoreButton"), Theme::ButtonFace,
                                 "Restore purchases", Theme::SmallSize + 4);
}

void BuildDisplay(SceneObject& page, SettingsPopup& popup, DiContainer& container) {
    // Takes rows 0 to 3 of the page, so the heading and the look switches carry on from 4.
    ElementSettingsContent::Build(page, container);
    auto& look = SettingsTemplate::Row(page, "Look", 4, {});
    TemplateKit::Label(look, "Look of the elements", Theme::SmallSize + 2, Theme::TextDim,
                       TextAnchor::MiddleLeft);
    const auto addSwitch = [&page](const char* name, int index, const char* caption) {
        auto& row = SettingsTemplate::Row(page, name, index, caption);
        return &TemplateKit::MakeToggle(SettingsTemplate::Control(row, "Toggle", 0, ToggleWidth), "");
    };
    popup.flaskSwitch = addSwitch("Flask", 5, "Flask");
    popup.maskSwitch = addSwitch("Mask", 6, "Mask");
    popup.slimSwitch = addSwitch("Slim", 7, "Slim");
}

} // namespace

Template SettingsPopup::MakeTemplate() {
    // Captures nothing, so each call builds a separate popup from the parent and container it is
    // given.
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "SettingsPopup");
        auto& popup = root.AddComponent<SettingsPopup>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        PopupTemplate::AddTitle(panel, TitleText);
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        const Tab general = AddTab(panel, "General", "General", 0, 3);
        const Tab display = AddTab(panel, "Display", "Display", 1, 3);
        const Tab account = AddTab(panel, "Account", "Account", 2, 3);
        BuildGeneral(*general.page, popup, container);
        BuildDisplay(*display.page, popup, container);
        UserSettingsContent::Build(*account.page, container);
        // Runs once all three tabs exist, as each one needs the other two: General gets Display
        // and Account, and so on. Switch is called after a tab's list is complete, with true for
        // General alone, so that is the tab chosen at the start.
        for (const Tab& tab : {general, display, account}) {
            for (const Tab& other : {general, display, account})
                if (other.button != tab.button) tab.button->otherButtons.emplace_back(other.button);
            tab.button->Switch(tab.button == general.button);
        }

        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
