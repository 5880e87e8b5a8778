#pragma once
// The main screen's controller: wires the toolbar, starts the panels under the machine and the
// start-up flow (server-driven popups, the first-launch tutorial or the main view's fade-in, the
// inventions feed, pending rewards, the daily bonus: the steps the areas registered, StartSteps), then
// runs for the rest of the application's life: nothing completes its Run.
#include <functional>
#include <memory>
#include <vector>

#include "Core/Controllers/IController.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {
class Button;
class PlayerPrefs;
namespace Firebase {
class Analytics;
}
} // namespace Platform

class ClassicModeUIView;
class IUserService;
class PopupHub;
class TutorialView;
class RemoteConfigService;
class StartSteps;

class ClassicModeController : public IController {
public:
    static constexpr const char* TutorialShowed = "TutorialShowed";
    static constexpr int EnergyShopThreshold = 10;

    ClassicModeController(PopupHub* popupHub, ClassicModeUIView* classicModeUIView,
                          std::shared_ptr<IUserService> userService,
                          std::shared_ptr<Platform::PlayerPrefs> playerPrefs,
                          std::shared_ptr<RemoteConfigService> remoteConfigService,
                          std::shared_ptr<Platform::Firebase::Analytics> analytics,
                          std::shared_ptr<StartSteps> startSteps = nullptr,
                          std::shared_ptr<Platform::Lazy<TutorialView>> tutorialView = nullptr);

    Platform::Task<> Run(std::any param) override;
    // Hides the main view.
    Platform::Task<> Stop() override;
    // Removes the toolbar's listeners and destroys the main view.
    void Dispose() override;

    void SetupEventListeners();

    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> OnEnergyButton();
    void Listen(Platform::Button* button, std::function<void()> action);
    // Marks a first launch and runs the walkthrough when the remote flag asks; true when the main
    // view was activated for it. Errors are logged and the flow goes on.
    Platform::Task<bool> RunFirstLaunch();
    // The registered steps that run before the screen shows, or those after; an awaited step's
    // failure is logged and the flow goes on.
    Platform::Task<> RunStartSteps(bool beforeShowing);

    Platform::ObjectRef<PopupHub> _popupHub;
    Platform::CompletionSource<std::function<void()>> _completionSource;
    Platform::ObjectRef<ClassicModeUIView> _classicModeUIView;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::shared_ptr<RemoteConfigService> _remoteConfigService;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    std::weak_ptr<StartSteps> _startSteps; // the container's: none once it has gone
    std::shared_ptr<Platform::Lazy<TutorialView>> _tutorialView;
    std::vector<Platform::Subscription> _listeners;
    Platform::TaskScope _tasks; // last: ends the flow before the members it uses
};
