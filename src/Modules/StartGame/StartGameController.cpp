/*
 * Loads the game's services behind the start screen and then opens the main one. Run registers the
 * loading steps, works through them one after another while the view reports progress, waits for
 * the button and asks the root controller for the next screen. A failing step is retried a limited
 * number of times and then passed over, so it does not keep the game from opening. The view can
 * vanish during a wait, so it is looked up again or checked before the flow goes on.
 */
#include "Modules/StartGame/StartGameController.h"

#include <stdexcept>

#include "Core/UI/ElementButton/ElementButtonPool.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tasks/WhenAll.h"
#include "Platform/Tween/SceneTweens.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Backend/HttpService.h"
#include "Service/Config/CommonConfigService.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/FirebaseServices/FirebaseService.h"
#include "Service/History/IHistoryService.h"
#include "Service/LocalNotifications/NotificationFacade.h"
#include "Service/Sound/SoundService.h"
#include "Service/User/UserService.h"

using namespace Platform;

namespace {

// Turns an exception into a task that fails with it. The co_return is never reached, but it makes
// this a coroutine, so the exception is stored in the task instead of leaving the call.
Task<> Faulted(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}

} // namespace

StartGameController::StartGameController(
    StartGameUIView* startGameUIView, std::shared_ptr<IRootController> rootController,
    std::shared_ptr<SoundService> soundService, std::shared_ptr<CommonConfigService> commonConfigService,
    std::shared_ptr<FirebaseService> firebaseService,
    std::shared_ptr<RemoteConfigService> remoteConfigService, std::shared_ptr<HttpService> httpService,
    std::shared_ptr<ElementService> elementService,
    std::shared_ptr<ElementCategoryService> elementCategoryService,
    std::shared_ptr<ElementButtonPool> elementButtonPool, std::shared_ptr<UserService> userService,
    std::shared_ptr<NotificationFacade> notificationService,
    std::shared_ptr<EnergyBarService> energyBarService, std::shared_ptr<IHistoryService> historyService,
    std::shared_ptr<DynamicAdsService> dynamicAdsService)
    : _startGameUIView(startGameUIView), _rootController(std::move(rootController)),
      _soundService(std::move(soundService)), _commonConfigService(std::move(commonConfigService)),
      _firebaseService(std::move(firebaseService)), _remoteConfigService(std::move(remoteConfigService)),
      _httpService(std::move(httpService)), _elementService(std::move(elementService)),
      _elementCategoryService(std::move(elementCategoryService)),
      _elementButtonPool(std::move(elementButtonPool)), _userService(std::move(userService)),
      _notificationService(std::move(notificationService)), _energyBarService(std::move(energyBarService)),
      _historyService(std::move(historyService)), _dynamicAdsService(std::move(dynamicAdsService)) {}

// The order here is the order of loading, and each name is the text reported for its step.
// Clearing first keeps a second run from doubling the list, which would also halve each step's
// share of the progress.
void StartGameController::RegisterCommands() {
    _commands.clear();
    _commands.emplace_back("Sounds", [this] { return _soundService->Init(); });
    _commands.emplace_back("Auth", [this] { return _firebaseService->Init(); });
    _commands.emplace_back("Config", [this] { return _remoteConfigService->Init(); });
    _commands.emplace_back("Internet", [this] { return _httpService->Init(); });
    _commands.emplace_back("User", [this] { return InitUser(); });
    _commands.emplace_back("Elements", [this] { return LoadElements(); });
    _commands.emplace_back("Services", [this] { return InitServices(); });
    // LeaderboardService.Init joins here with the leaderboards.
    _commands.emplace_back("Leaderboards", [] { return CompletedTask(); });
    // AchievementProgressService.Init joins here with the local progress achievements.
    _commands.emplace_back("Achievements", [] { return CompletedTask(); });
}

// Both inits form one step, so a failure of either makes the retry call both again.
Task<> StartGameController::InitUser() {
    std::vector<Task<>> inits;
    inits.push_back(_userService->Init());
    inits.push_back(_commonConfigService->Init());
    return WhenAll(std::move(inits));
}

Task<> StartGameController::LoadElements() {
    if (!_elementService) return CompletedTask();
    // The catalogue's own texts replace the step's while it loads.
    return _elementService->Init([view = _startGameUIView](std::string text) {
        // Looked up for each text, since one may arrive after the screen has gone.
        if (StartGameUIView* target = view.Get()) target->Report(std::move(text));
    });
}

Task<> StartGameController::InitServices() {
    // Started together in this order as each service is built: CustomProductService, DynamicAdsService (here
    // now), TipService, StoreService, ElementCategoryService, EnergyBarService, ExperienceService,
    // GoldService, AchievementService, NotificationFacade (here now), DailyBonusService, BlueprintsService,
    // ElementButtonPool and the history service.
    std::vector<Task<>> inits;
    // Services that were not supplied are skipped. The rest succeed or fail as one step, so a
    // retry calls Init again on those that had already succeeded.
    if (_dynamicAdsService) inits.push_back(_dynamicAdsService->Init());
    if (_elementCategoryService) inits.push_back(_elementCategoryService->Init());
    if (_energyBarService) inits.push_back(_energyBarService->Init());
    if (_elementButtonPool) inits.push_back(_elementButtonPool->Init());
    if (_notificationService) inits.push_back(_notificationService->Init());
    if (_historyService) inits.push_back(_historyService->Init());
    return WhenAll(std::move(inits));
}

Task<> StartGameController::Run(std::any) {
    StartGameUIView* view = _startGameUIView.Get();
    if (!view) throw std::runtime_error("The start screen has no view");
    if (Runtime* runtime = view->Object().GetScene().GetRuntime())
        runtime->SetTargetFrameRate(TargetFrameRate);
    if (TweenManager* tweens = SceneTweens::Find(view->Object()))
        tweens->SetCapacity(TweenCapacity + SequenceCapacity);
    RegisterCommands();

    // Returns normally when the view disappears midway, so the check that follows is what stops
    // the run in that case.
    co_await RunCommands();

    view = _startGameUIView.Get();
    // The screen went away (the game is quitting): the run ends as cancelled, which nobody reports.
    if (!view) throw OperationCanceledException();
    CancellationTokenSource cancellationTokenSource;
    // Not awaited: the animations run beside the wait for the button, and cancelling the token
    // after the press tells them to stop.
    view->ShowAnimations(cancellationTokenSource.Token());
    co_await view->WaitButton();
    cancellationTokenSource.Cancel();
    cancellationTokenSource.Dispose();
    _rootController->RunController(ControllerMap::ClassicMode, {});
}

// A command may throw before it returns a task, as the plain functions above can. Catching that
// here lets the retry loop meet both kinds of failure in one place, where it awaits the attempt.
Task<> StartGameController::StartAttempt(const Command& command) {
    try {
        return command();
    } catch (...) {
        return Faulted(std::current_exception());
    }
}

Task<> StartGameController::RunCommands() {
    // Seven steps give targets of 1/7, 2/7 and so on up to 1. The loop holds references into the
    // list across its waits, so the list must not be changed until it ends.
    const float step = 1.f / static_cast<float>(_commands.size());
    float target = step;
    for (const auto& [name, command] : _commands) {
        int failures = 0;
        Task<> attempt = StartAttempt(command);
        StartGameUIView* view = _startGameUIView.Get();
        // Made once per step and awaited after the attempts, so retries do not restart the
        // progress, and a quick step still lasts until its progress has been shown.
        Task<> progress = view ? view->ReportProgress(target, name) : CompletedTask();
        while (true) {
            std::exception_ptr failure;
            try {
                co_await attempt;
            } catch (const OperationCanceledException&) {
                // A cancelled step is the screen going away, not a failure to try again.
                throw;
            } catch (...) {
                // Only stored here, because co_await is not allowed inside a catch block and the
                // retry has to wait.
                failure = std::current_exception();
            }
            co_await Checkpoint();
            if (!failure) break;
            // The view going away means the scene is ending: the services the steps need may be gone.
            if (view && !_startGameUIView) co_return;
            // The first failure is retried at once; from the second on, a pause comes first. The
            // token ends that pause early when the controller's task scope is cancelled.
            ++failures;
            Log::Warning("Loading step {} failed (attempt {} of {}): {}", name, failures, MaxAttempts,
                         Log::Describe(failure));
            if (failures >= 2) co_await Delay(RetryPause, _tasks.Token());
            if (failures >= MaxAttempts) {
                Log::Error("Loading step {} was given up after {} attempts", name, MaxAttempts);
                // Leaves only the retry loop: the step's progress is still completed and the next
                // step runs.
                break;
            }
            attempt = StartAttempt(command);
        }
        co_await progress;
        // The old pointer only tells whether there was a view at the start of the step; it may
        // dangle by now, so the reference is what is tested. Without a view from the start,
        // loading simply carries on.
        if (view && !_startGameUIView) co_return;
        target += step;
    }
}

// With the view already gone there is nothing to fade, so the stop completes at once.
Task<> StartGameController::Stop() {
    StartGameUIView* view = _startGameUIView.Get();
    if (!view) return CompletedTask();
    return view->Hide();
}

void StartGameController::Dispose() {
    if (StartGameUIView* view = _startGameUIView.Get()) view->Dispose();
}
