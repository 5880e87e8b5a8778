#pragma once
// The start screen's controller: initialises the services in nine named loading steps, in a fixed
// order, each shown on the start view while its bar advances. A failing step is tried six times in
// all, with a one-second pause before the third and every later attempt and before giving up, and
// loading goes on without it. Then it waits for a tap and hands over to the main screen.
// A step that ends cancelled, or the view going away, ends the run as cancelled: the screen is
// going away, so nothing is tried again or reported.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Startup/IController.h"
#include "Startup/IRootController.h"

class CommonConfigService;
class ElementButtonPool;
class ElementCategoryService;
class ElementService;
class EnergyBarService;
class IHistoryService;
class DynamicAdsService;
class FirebaseService;
class HttpService;
class NotificationFacade;
class RemoteConfigService;
class SoundService;
class StartGameUIView;
class UserService;

class StartGameController : public IController {
public:
    using Command = std::function<Platform::Task<>()>;

    static constexpr int MaxAttempts = 6;
    static constexpr double RetryPause = 1; // seconds
    static constexpr int TweenCapacity = 240;
    static constexpr int SequenceCapacity = 30;
    static constexpr int TargetFrameRate = 60;

    // Services are null where a test scripts its own steps.
    StartGameController(StartGameUIView* startGameUIView, std::shared_ptr<IRootController> rootController,
                        std::shared_ptr<SoundService> soundService,
                        std::shared_ptr<CommonConfigService> commonConfigService,
                        std::shared_ptr<FirebaseService> firebaseService,
                        std::shared_ptr<RemoteConfigService> remoteConfigService,
                        std::shared_ptr<HttpService> httpService,
                        std::shared_ptr<ElementService> elementService = nullptr,
                        std::shared_ptr<ElementCategoryService> elementCategoryService = nullptr,
                        std::shared_ptr<ElementButtonPool> elementButtonPool = nullptr,
                        std::shared_ptr<UserService> userService = nullptr,
                        std::shared_ptr<NotificationFacade> notificationService = nullptr,
                        std::shared_ptr<EnergyBarService> energyBarService = nullptr,
                        std::shared_ptr<IHistoryService> historyService = nullptr,
                        std::shared_ptr<DynamicAdsService> dynamicAdsService = nullptr);

    // The start screen takes no parameter: `param` is ignored.
    Platform::Task<> Run(std::any param) override;
    // Hides the start view.
    Platform::Task<> Stop() override;
    // Destroys the start view.
    void Dispose() override;

    // Fills the steps, in order, each its name and the operation it runs.
    virtual void RegisterCommands();
    const std::vector<std::pair<std::string, Command>>& Commands() const { return _commands; }

    // The "Elements" step.
    Platform::Task<> LoadElements();

    // Its member coroutines end with it.
    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

protected:
    std::vector<std::pair<std::string, Command>> _commands;

private:
    // Runs every step with its attempts while the bar advances.
    Platform::Task<> RunCommands();
    // One attempt; an error raised while the step starts is that attempt's failure.
    static Platform::Task<> StartAttempt(const Command& command);

    Platform::Task<> InitUser();
    Platform::Task<> InitServices();

    Platform::ObjectRef<StartGameUIView> _startGameUIView;
    std::shared_ptr<IRootController> _rootController;
    std::shared_ptr<SoundService> _soundService;
    std::shared_ptr<CommonConfigService> _commonConfigService;
    std::shared_ptr<FirebaseService> _firebaseService;
    std::shared_ptr<RemoteConfigService> _remoteConfigService;
    std::shared_ptr<HttpService> _httpService;
    std::shared_ptr<ElementService> _elementService;
    std::shared_ptr<ElementCategoryService> _elementCategoryService;
    std::shared_ptr<ElementButtonPool> _elementButtonPool;
    std::shared_ptr<UserService> _userService;
    std::shared_ptr<NotificationFacade> _notificationService;
    std::shared_ptr<EnergyBarService> _energyBarService;
    std::shared_ptr<IHistoryService> _historyService;
    std::shared_ptr<DynamicAdsService> _dynamicAdsService;
    Platform::TaskScope _tasks;
};
