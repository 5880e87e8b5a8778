/*
 * Makes toasts from templates and plays them one after another. The public methods build an
 * inactive view with Make, set what its kind needs and hand it to Enqueue, which either starts the
 * Show coroutine or puts the view behind the one in _currentView. Show slides the toast in, waits,
 * slides it out, destroys it and calls ShowNext to take the next from the queue. Views are held as
 * ObjectRef because the scene may destroy them at any time, so they are tested again after each
 * wait.
 */
#include "Core/UI/Notifications/NotificationService.h"

#include <stdexcept>

#include "Core/UI/Notifications/AchievementNotificationView.h"
#include "Core/UI/Notifications/NewInventedElementNotificationView.h"
#include "Core/UI/Notifications/ProgressAchievementNotificationView.h"
#include "Core/UI/Notifications/ProgressElementsAchievementNotificationView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

NotificationService::NotificationService(std::shared_ptr<ISoundService> soundService, RootCanvas* rootCanvas,
                                         Template achievementNotificationViewPrefab,
                                         Template progressAchievementNotificationView,
                                         Template progressElementsAchievementNotificationView,
                                         Template newInventedElementNotificationView,
                                         Template notificationViewPrefab, PopupHub* popupHub,
                                         DiContainer& container,
                                         std::shared_ptr<Firebase::Analytics> analytics)
    : _soundService(std::move(soundService)), _rootCanvas(rootCanvas),
      _achievementNotificationViewPrefab(std::move(achievementNotificationViewPrefab)),
      _progressAchievementNotificationView(std::move(progressAchievementNotificationView)),
      _progressElementsAchievementNotificationView(std::move(progressElementsAchievementNotificationView)),
      _newInventedElementNotificationView(std::move(newInventedElementNotificationView)),
      _notificationViewPrefab(std::move(notificationViewPrefab)), _popupHub(popupHub), _container(container),
      _analytics(std::move(analytics)) {}

// Creates the view through the container and switches it off before filling in the texts, so
// nothing is seen until Show switches it on. A null result means that the failure has already been
// logged, and callers just return.
template <class TView>
TView* NotificationService::Make(const Template& tmpl, const std::string& title,
                                 const std::string& subTitle) {
    try {
        RectTransform* parent = _rootCanvas ? _rootCanvas->NotificationParent() : nullptr;
        if (!parent) throw std::runtime_error("the root canvas has no notification parent");
        TView* view = InstantiateTemplate<TView>(tmpl, parent, _container);
        view->Object().SetActive(false);
        if (view->title) view->title->text = title;
        if (view->subTitle) view->subTitle->text = subTitle;
        return view;
    } catch (const std::exception& e) {
        // Toasts are often asked for while handling another failure: this one must not add to it.
        Log::Error("The toast \"{}\" could not be made: {}", title, e.what());
        return nullptr;
    }
}

void NotificationService::ShowIcon(const ObjectRef<Image>& icon, std::shared_ptr<Sprite> sprite) {
    if (!icon) return;
    // Without a picture the place stays empty rather than showing a blank square.
    icon->Object().SetActive(sprite != nullptr);
    // The move empties sprite, so the test for null above has to come first.
    icon->sprite = std::move(sprite);
}

// Only titles are compared: a second error with the same title but another message is dropped
// while the first is showing or queued. The check comes before Make, so a dropped error creates no
// scene object. Queued views that have been destroyed do not match.
void NotificationService::ShowError(const std::string& title, const std::string& message) {
    const auto sameTitle = [&title](const ObjectRef<NotificationView>& view) {
        return view && view->Id() == title;
    };
    if (sameTitle(_currentView)) return;
    for (const auto& queued : _queue)
        if (sameTitle(queued)) return;
    auto* view = Make<NotificationView>(_notificationViewPrefab, title, message);
    if (!view) return;
    view->soundType = GeneralSoundTypes::PrepareButtonFail;
    Enqueue(view);
}

// The fixed heading is the title, so Id is the same for all achievement toasts. They are still
// queued one by one, because only ShowError looks for duplicates.
void NotificationService::ShowAchievementUnlocked(const std::string& description) {
    auto* view = Make<AchievementNotificationView>(
        _achievementNotificationViewPrefab, AchievementUnlockedTitle, TextInfo::ToTitleCase(description));
    if (!view) return;
    view->soundType = GeneralSoundTypes::AchievementGranted;
    if (view->button) view->tap = view->button->onClick.AddListener([this] { OpenAchievements(); });
    Enqueue(view);
}

void NotificationService::ShowProgressAchievementUnlocked(const std::string& title,
                                                          std::shared_ptr<Sprite> icon, int currentRang) {
    auto* view = Make<ProgressAchievementNotificationView>(
        _progressAchievementNotificationView, AchievementUnlockedTitle, TextInfo::ToTitleCase(title));
    if (!view) return;
    view->soundType = GeneralSoundTypes::AchievementGranted;
    ShowIcon(view->icon, std::move(icon));
    view->ShowStars(currentRang);
    Enqueue(view);
}

void NotificationService::ShowProgressElementsAchievementUnlocked(const std::string& title,
                                                                  std::shared_ptr<Sprite> icon) {
    auto* view = Make<ProgressElementsAchievementNotificationView>(
        _progressElementsAchievementNotificationView, AchievementUnlockedTitle, TextInfo::ToTitleCase(title));
    if (!view) return;
    view->soundType = GeneralSoundTypes::AchievementGranted;
    ShowIcon(view->icon, std::move(icon));
    Enqueue(view);
}

void NotificationService::ShowNewInventedElement(const LastInventedElementDto& lastInventedElement,
                                                 std::shared_ptr<Sprite> sprite) {
    const auto& element = lastInventedElement.element;
    // The tests run from left to right, so the name is read only once the element and its name are
    // known to exist.
    if (!element || !element->elem_name || element->elem_name->empty()) {
        Log::Error("A newly invented element without a name was not announced");
        return;
    }
    // Copied because the tap handler runs after this call has returned, when the caller's record
    // may be gone. The copy keeps the original spelling for OpenBlueprints, while the toast shows
    // title case.
    const std::string name = *element->elem_name;
    // Another player's text: escaped so that it shows as given and opens no tag of its own.
    const std::string subTitle =
        NewElementPrefix + Text::EscapeRichText(TextInfo::ToTitleCase(name)) + NewElementSuffix;
    auto* view = Make<NewInventedElementNotificationView>(_newInventedElementNotificationView,
                                                          NewElementTitle, subTitle);
    if (!view) return;
    ShowIcon(view->icon, std::move(sprite));
    if (view->openButton)
        view->tap = view->openButton->onClick.AddListener([this, name] {
            OpenBlueprints(name);
            if (_analytics) _analytics->LogEvent(NewElementOpenedEvent);
        });
    Enqueue(view);
}

// A live _currentView means that a toast is having its turn. The reference tests false once its
// object is destroyed, so a toast arriving then starts at once and need not wait for the old
// coroutine to finish; _showings covers that overlap.
void NotificationService::Enqueue(NotificationView* view) {
    if (_currentView) {
        _queue.emplace_back(view);
        return;
    }
    _tasks.Start(Show(ObjectRef<NotificationView>(view)), "show a toast");
}

// Starts one view at most; the rest wait until that showing ends and calls this again.
void NotificationService::ShowNext() {
    while (!_queue.empty()) {
        ObjectRef<NotificationView> next = _queue.front();
        _queue.pop_front();
        if (!next) continue; // destroyed while it waited
        _tasks.Start(Show(next), "show a toast");
        return;
    }
}

// Plays one toast from start to end. Ordinary failures are logged and fall through to the cleanup,
// so the queue moves on; cancellation leaves at once and touches no member on its way out.
Task<> NotificationService::Show(ObjectRef<NotificationView> view) {
    _currentView = view;
    // For example, showing 1 has its toast destroyed from outside and a new one starts, raising
    // _showings to 2. When the first coroutine resumes it still holds 1, finds the difference and
    // leaves the new toast's turn alone.
    const std::uint64_t showing = ++_showings;
    try {
        if (!view) throw std::runtime_error("the toast was destroyed before it showed");
        view->Object().SetActive(true);
        if (_soundService) SoundServiceExtensions::Play(*_soundService, view->soundType);
        TweenManager& tweens = SceneTweens::Require(view->Object());

        // Moves the toast from its resting 250 to -120, which is 120 below the parent's top edge.
        // OutBack overshoots a little before it settles.
        auto slideIn = RectTransformTweens::AnchorPosY(tweens, view->Transform(), ShownY, SlideTime);
        slideIn.SetEase(Ease::OutBack);
        co_await slideIn.AwaitCompletion();
        if (!view) throw std::runtime_error("the toast was destroyed while it slid in");
        // The stay ends early when the toast is destroyed from outside, so the queue need not wait.
        const double due = Scheduler::Current().FrameTime() + view->notificationDuration;
        // Named: GCC 12 destroys a temporary of a co_await twice when the await throws.
        auto stay = WaitUntil([view, due] { return !view || Scheduler::Current().FrameTime() + 1e-6 >= due; },
                              _tasks.Token());
        // With a frame time of 10 and a duration of 2, due is 12. The 1e-6 in the test keeps a
        // rounding error in the frame time from costing one more frame.
        co_await stay;
        if (!view) throw std::runtime_error("the toast was destroyed while it showed");
        auto slideOut = RectTransformTweens::AnchorPosY(tweens, view->Transform(), HiddenY, SlideTime);
        slideOut.SetEase(Ease::InBack);
        co_await slideOut.AwaitCompletion();
        if (!view) throw std::runtime_error("the toast was destroyed while it slid out");
    } catch (const OperationCanceledException&) {
        throw; // the service is gone
    } catch (const std::exception& e) {
        Log::Warning("A toast could not be shown and was dropped: {}", e.what());
    }
    // Reached after success and ordinary failure alike; a view that is already destroyed is
    // skipped.
    if (view) view->Object().Destroy();
    // A toast destroyed from outside may already have been followed by the next one, which then
    // owns the current view and the queue.
    if (_showings != showing) co_return;
    _currentView = nullptr;
    // Also after a failed showing: one broken toast must not hold back those behind it.
    ShowNext();
}

void NotificationService::OpenAchievements() {
    // The achievements popup joins the hub with the achievements:
    // _popupHub->OpenAchievementsPopup(AchievementsCategory).
    Log::Info("Achievement toast tapped: the achievements popup ({}) is not part of this build",
              AchievementsCategory);
}

void NotificationService::OpenBlueprints(const std::string& elemName) {
    // The blueprints popup joins the hub with the blueprints: _popupHub->OpenBlueprintsPopup(elemName).
    Log::Info("New-element toast tapped: the blueprints popup for {} is not part of this build", elemName);
}
