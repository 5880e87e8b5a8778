#pragma once
// The main screen's controller: wires the toolbar, starts the panels under the machine and the
// start-up flow (server-driven popups, the first-launch tutorial or the main view's fade-in, the
// inventions feed, pending rewards, the daily bonus), then runs for the rest of the application's
// life: nothing completes its Run. Steps whose services are built later are marked where they join.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Di/Lazy.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/UI/UIEvent.h"
#include "Startup/IController.h"

namespace Platform {
class Button;
class PlayerPrefs;
namespace Firebase {
class Analytics;
}
} // namespace Platform

class ClassicModeUIView;
class LastInventedElementsService;
class IUserService;
class PopupHub;
class TutorialView;
class RemoteConfigService;
class RewardService;

class ClassicModeController : public IController {
public:
    static constexpr const char* TutorialShowed = "TutorialShowed";
    static constexpr int EnergyShopThreshold = 10;

    ClassicModeController(PopupHub* popupHub, ClassicModeUIView* classicModeUIView,
                          std::shared_ptr<IUserService> userService,
                          std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                          std::shared_ptr<RemoteConfigService> remoteConfigService,
                          std::shared_ptr<Platform::Firebase::Analytics> analytics,
                          std::shared_ptr<LastInventedElementsService> lastInventedElementsService = nullptr,
                          std::shared_ptr<Platform::Lazy<TutorialView>> tutorialView = nullptr,
                          std::shared_ptr<RewardService> rewardService = nullptr);

    Platform::Task<> Run(std::any param) override;
    // Hides the main view.
    Platform::Task<> Stop() override;
    // Removes the toolbar's listeners and destroys the main view.
    void Dispose() override;

    void SetupEventListeners();

private:
    static Platform::Task<> RunAsync(ClassicModeController* self);
    static Platform::Task<> OnEnergyButton(ClassicModeController* self);
    void Listen(Platform::Button* button, std::function<void()> action);
    // Marks a first launch and runs the walkthrough when the remote flag asks; true when the main
    // view was activated for it. Errors are logged and the flow goes on.
    static Platform::Task<bool> RunFirstLaunch(ClassicModeController* self);

    Platform::ObjectRef<PopupHub> _popupHub;
    Platform::CompletionSource<std::function<void()>> _completionSource;
    Platform::ObjectRef<ClassicModeUIView> _classicModeUIView;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::shared_ptr<RemoteConfigService> _remoteConfigService;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    std::shared_ptr<LastInventedElementsService> _lastInventedElementsService;
    std::shared_ptr<Platform::Lazy<TutorialView>> _tutorialView;
    std::shared_ptr<RewardService> _rewardService;
    std::vector<Platform::Subscription> _listeners;
};
