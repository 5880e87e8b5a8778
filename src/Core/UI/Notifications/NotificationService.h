#pragma once
// In-game toasts that slide down from the top edge, stay a moment and slide back up: errors,
// achievements and elements other players just invented. One shows at a time; later ones wait in a
// queue. An error whose title is already waiting or showing is dropped.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/UI/Sprite.h"
#include "Service/UI/IToastService.h"

namespace Platform {
class DiContainer;
class Image;
namespace Firebase {
class Analytics;
}
} // namespace Platform

class ISoundService;
class NotificationView;
class PopupHub;
class RootCanvas;
struct LastInventedElementDto;

class NotificationService : public IToastService {
public:
    static constexpr const char* AchievementUnlockedTitle = "Achievement Unlocked!";
    static constexpr const char* NewElementTitle = "New Element!";
    static constexpr const char* NewElementPrefix = "Someone has just invented <b>";
    static constexpr const char* NewElementSuffix = "</b>";
    static constexpr const char* NewElementOpenedEvent = "new_invented_element_notification_opened";
    static constexpr const char* AchievementsCategory = "event";
    static constexpr float ShownY = -120;
    static constexpr float HiddenY = 250;
    static constexpr float SlideTime = 0.3f;

    // The templates, in this order: server achievement, progress achievement, element-set
    // achievement, new element, error. Toasts are made through `container`.
    NotificationService(std::shared_ptr<ISoundService> soundService, RootCanvas* rootCanvas,
                        Platform::Template achievementNotificationViewPrefab,
                        Platform::Template progressAchievementNotificationView,
                        Platform::Template progressElementsAchievementNotificationView,
                        Platform::Template newInventedElementNotificationView,
                        Platform::Template notificationViewPrefab, PopupHub* popupHub,
                        Platform::DiContainer& container,
                        std::shared_ptr<Platform::Firebase::Analytics> analytics);

    void ShowError(const std::string& title, const std::string& message) override;
    // The achievement toasts take what they show of the achievement records: a server
    // achievement's description; a progress achievement's title, icon and the rank it reached; an
    // element-set achievement's title and icon.
    void ShowAchievementUnlocked(const std::string& description) override;
    void ShowProgressAchievementUnlocked(const std::string& title, std::shared_ptr<Platform::Sprite> icon,
                                         int currentRang) override;
    void ShowProgressElementsAchievementUnlocked(const std::string& title,
                                                 std::shared_ptr<Platform::Sprite> icon) override;
    // The feed's announcement; the element's name is shown in title case and bold. An entry without
    // an element name is logged and shows nothing.
    void ShowNewInventedElement(const LastInventedElementDto& lastInventedElement,
                                std::shared_ptr<Platform::Sprite> sprite) override;

    NotificationView* CurrentView() const { return _currentView.Get(); }
    std::size_t QueueCount() const { return _queue.size(); }
    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    // A toast made from its template under the notification parent, inactive until its turn; none
    // (logged) when it cannot be made.
    template <class TView>
    TView* Make(const Platform::Template& tmpl, const std::string& title, const std::string& subTitle);
    static void ShowIcon(const Platform::ObjectRef<Platform::Image>& icon,
                         std::shared_ptr<Platform::Sprite> sprite);
    void Enqueue(NotificationView* view);
    void ShowNext();
    Platform::Task<> Show(Platform::ObjectRef<NotificationView> view);
    void OpenAchievements();
    void OpenBlueprints(const std::string& elemName);

    std::shared_ptr<ISoundService> _soundService;
    Platform::ObjectRef<RootCanvas> _rootCanvas;
    Platform::Template _achievementNotificationViewPrefab;
    Platform::Template _progressAchievementNotificationView;
    Platform::Template _progressElementsAchievementNotificationView;
    Platform::Template _newInventedElementNotificationView;
    Platform::Template _notificationViewPrefab;
    Platform::ObjectRef<PopupHub> _popupHub;
    std::deque<Platform::ObjectRef<NotificationView>> _queue;
    Platform::ObjectRef<NotificationView> _currentView;
    std::uint64_t _showings = 0; // numbers each showing, so that only the latest one ends the turn
    Platform::DiContainer& _container;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    Platform::TaskScope _tasks; // last: ends the toasts before the members they use
};
