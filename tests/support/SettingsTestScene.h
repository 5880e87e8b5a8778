/*
 * Lets a test drive the settings screens as a player would and then check what they caused.
 * SettingsStandIns holds the objects and counters a test looks at, and SettingsTestScene binds
 * them into the container of the account scene, so the screens and the test share the same
 * instances. A test normally calls OpenWithPlayer first, moves about with Show and TapControl, and
 * reads the outcome from Shown, Label, Toast, StoredSettings or the recorded counters.
 */
#pragma once
// The player account on the popup test scene with the settings popup, its account tab and the
// delete-account popup opening through the hub: the preferences, clipboard, consent platform and
// toasts are real, the element catalogue, the walkthrough, the panels and quitting are recorded.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/DeleteUser/DeleteUserPopupView.h"
#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "Core/UI/Settings/SettingsPopup.h"
#include "Core/UI/Settings/TutorialReplay.h"
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Notifications/AndroidNotificationCenter.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/Text.h"
#include "Service/App/QuitApplication.h"
#include "Service/Elements/IElementService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/User/AccountDeletion.h"
#include "support/AccountTestScene.h"
#include "support/TempDir.h"

namespace TestSupport {

// A catalogue that only counts the clearing of its cache.
class CacheCountingElementService final : public IElementService {
public:
    // Every query answers as an empty catalogue would: a null element, an empty list, index -1 or
    // count 0. Nothing passed in is kept, so an element that was added cannot be fetched again.
    std::shared_ptr<Element> AddElement(const ElementDto&) override { return nullptr; }
    std::shared_ptr<Element> GetElement(const std::optional<std::string>&) override { return nullptr; }
    void SetFixedElement(std::optional<std::string>, int) override {}
    std::array<std::optional<std::string>, 10> GetFixedElements() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetRandomElements(int) override { return {}; }
    int GetIndexByName(const std::string&) const override { return -1; }
    void ClearElementCache() override { ++cleared; }
    Platform::DateTime GetLastUpdate() const override { return {}; }
    std::vector<std::shared_ptr<Element>> GetElements(int, int, const Predicate&) override { return {}; }
    int GetElementsCount(const Predicate&) override { return 0; }

    int cleared = 0;
};

// Made before the account scene, whose container hands these out.
struct SettingsStandIns {
    // What the two numbers mean depends on the panel: row then column for "flex", but columns then
    // rows for "fixed". A fixed layout of 4 columns and 3 rows is therefore {"fixed", 4, 3}.
    struct Layout {
        std::string panel; // "flex" or "fixed"
        int first;
        int second;
        bool operator==(const Layout&) const = default;
    };

    // Declared before prefs, whose file lies inside it. Members are destroyed in reverse order, so
    // this struct lets go of prefs before the folder is removed.
    TempDir dir;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir / "prefs.sqlite");
    std::shared_ptr<Platform::Clipboard> clipboard = std::make_shared<Platform::Clipboard>();
    std::shared_ptr<Platform::Ads::ConsentInformation> consent =
        std::make_shared<Platform::Ads::ConsentInformation>();
    std::shared_ptr<Platform::Notifications::AndroidNotificationCenter> notificationCenter =
        std::make_shared<Platform::Notifications::AndroidNotificationCenter>();
    std::shared_ptr<CacheCountingElementService> elements = std::make_shared<CacheCountingElementService>();
    int appQuits = 0; // the settings screens' quit requests
    int tutorialRuns = 0;
    // One entry per layout request, in the order they came, so a test can check both the last
    // choice and how often it was made.
    std::vector<Layout> layouts;
};

class SettingsTestScene : public SettingsStandIns, public AccountTestScene {
public:
    explicit SettingsTestScene(Platform::IRenderer* drawWith = nullptr,
                               Platform::Vector2 screenSize = {1080, 1920})
        : AccountTestScene(drawWith, screenSize, [this](Platform::DiContainer& c) {
              c.Bind<Platform::PlayerPrefs>().FromInstance(prefs);
              c.Bind<Platform::Clipboard>().FromInstance(clipboard);
              c.Bind<Platform::Ads::ConsentInformation>().FromInstance(consent);
              c.Bind<Platform::Notifications::AndroidNotificationCenter>().FromInstance(notificationCenter);
              c.Bind<IElementService>().FromInstance(elements);
              // A quit request only raises the counter, so the test process keeps running and the
              // test can check that it was asked for.
              c.Bind<QuitApplication>().FromInstance(
                  std::make_shared<QuitApplication>(QuitApplication{[this] { ++appQuits; }}));
              c.Bind<TutorialReplay>().FromInstance(
                  std::make_shared<TutorialReplay>(TutorialReplay{[this] { ++tutorialRuns; }}));
              c.Bind<ElementPanelsLayout>().FromInstance(std::make_shared<ElementPanelsLayout>(
                  ElementPanelsLayout{[this](int row, int column) {
                                          layouts.push_back({"flex", row, column});
                                      },
                                      [this](int columns, int rows) {
                                          layouts.push_back({"fixed", columns, rows});
                                      }}));
              // auth is read when the factory runs, not when the binding is made, so the container
              // hands out the account scene's current object.
              c.Bind<Platform::Firebase::Authentication>().FromFactory(
                  [this](Platform::DiContainer&) { return auth; });
              c.Bind<SettingsService>()
                  .FromFactory([this](Platform::DiContainer& container) {
                      // Uses the same prefs as the container binding, which is why StoredSettings
                      // can read back what the service saved.
                      return std::make_shared<SettingsService>(container.Resolve<IUserService>(), prefs);
                  })
                  .AsSingle();
              c.Bind<AccountDeletion>()
                  .FromFactory([this](Platform::DiContainer&) {
                      // The callback ties account deletion to the counting catalogue: each time it
                      // runs, elements->cleared goes up by one.
                      return std::make_shared<AccountDeletion>(auth, crashlytics, prefs,
                                                               [this] { elements->ClearElementCache(); });
                  })
                  .AsSingle();
              BindPopup<SettingsPopup>(c);
              BindPopup<DeleteUserPopupView>(c);
              // Bound as a single instance, so that Toast() asks the same service that the screens
              // show their toasts through.
              c.Bind<NotificationService>()
                  .FromFactory([this](Platform::DiContainer& container) {
                      return std::make_shared<NotificationService>(
                          scene.sound, scene.rootCanvas, AchievementNotificationView::MakeTemplate(),
                          ProgressAchievementNotificationView::MakeTemplate(),
                          ProgressElementsAchievementNotificationView::MakeTemplate(),
                          NewInventedElementNotificationView::MakeTemplate(),
                          NotificationView::MakeTemplate(), container.Resolve<PopupHub>().get(), container,
                          analytics);
                  })
                  .AsSingle();
          }) {}

    // Starts the account with a guest signed in (its record fetched, the providers made) and opens
    // the settings popup to the end of its fade.
    std::string OpenWithPlayer(const std::string& name = "Ada") {
        // A user who is already signed in is kept, so a test may sign in its own way beforehand.
        if (!auth->CurrentUser()) SignIn();
        id = auth->CurrentUser()->UserId;
        auto player = MakePlayer(id);
        player.user_data->name = name;
        // The player's record is queued before Init starts, since that is the answer its fetch is
        // meant to receive.
        transport->Queue(TestSupport::Answer(200, PlayerJson(player)));
        auto init = service->Init();
        RunUntil([&] { return init.IsCompleted(); }, 5);
        init.Result();
        Open();
        return id;
    }
    // Also serves to open the popup again later in a test, without repeating the sign-in.
    void Open() {
        scene.hub->OpenSettingsPopup();
        Advance(0.5);
    }
    // Looked up afresh on each call; null when the scene has no such object.
    SettingsPopup* Popup() {
        auto* object = Find("SettingsPopup");
        return object ? object->GetComponent<SettingsPopup>() : nullptr;
    }
    bool DeletePopupOpen() { return Find("DeleteUserPopupView") != nullptr; }
    // Takes the tab's name without its ending: "Account" taps "SettingsPopup/Panel/AccountTab".
    void Show(const std::string& tab) { Tap("SettingsPopup/Panel/" + tab + "Tab"); }
    // A control of a page of the settings popup ("General/Music/Toggle").
    std::string Path(const std::string& control) {
        // Only the part before the first slash gets "Page" added: "General/Music/Toggle" becomes
        // "SettingsPopup/Panel/GeneralPage/Music/Toggle". The name must contain a slash, or the
        // second substr throws std::out_of_range.
        const auto slash = control.find('/');
        return "SettingsPopup/Panel/" + control.substr(0, slash) + "Page" + control.substr(slash);
    }
    void TapControl(const std::string& control) { Tap(Path(control)); }
    bool Shown(const std::string& control) {
        auto* object = Find(Path(control));
        // False both for a control that does not exist and for one that is switched off, itself or
        // through a parent such as its page.
        return object && object->activeInHierarchy();
    }
    std::string Label(const std::string& control) {
        // The control must exist and carry the Text itself, not on a child; check with Shown first
        // when that is in question.
        return Find(Path(control))->GetComponent<Platform::Text>()->text;
    }
    // The toast showing now, as "title / message"; empty when none.
    std::string Toast() {
        auto* view = scene.container.Resolve<NotificationService>()->CurrentView();
        if (!view) return {};
        // The separator stays even without a subtitle, so a toast titled "Saved" alone reads
        // "Saved / ".
        return view->title->text + " / " + (view->subTitle ? view->subTitle->text : std::string());
    }
    std::string StoredSettings() { return prefs->GetString(id + SettingsService::KeySuffix); }

    // Set by OpenWithPlayer and used as the start of the key in StoredSettings, so it has to be
    // filled before that is called.
    std::string id;
};

} // namespace TestSupport
