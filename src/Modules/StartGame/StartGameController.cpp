#include "Modules/StartGame/StartGameController.h"

#include <stdexcept>

#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Guarded.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/SceneTweens.h"
#include "Service/App/StartSteps.h"

using namespace Platform;

StartGameController::StartGameController(StartGameUIView* startGameUIView,
                                         std::shared_ptr<IRootController> rootController,
                                         std::shared_ptr<StartSteps> startSteps)
    : _startGameUIView(startGameUIView), _rootController(std::move(rootController)),
      _startSteps(std::move(startSteps)) {}

void StartGameController::RegisterCommands() {
    _commands.clear();
    for (const LoadingStep step : LoadingSteps) {
        if (step == LoadingStep::Elements) {
            _commands.emplace_back(std::string(NameOf(step)), [this] { return LoadElements(); });
            continue;
        }
        _commands.emplace_back(std::string(NameOf(step)), [this, step] {
            const auto steps = _startSteps.lock();
            return steps ? steps->Run(step) : CompletedTask();
        });
    }
}

Task<> StartGameController::LoadElements() {
    const auto steps = _startSteps.lock();
    if (!steps) return CompletedTask();
    // The catalogue's own texts replace the step's while it loads.
    return steps->Run(LoadingStep::Elements, [view = _startGameUIView](std::string text) {
        if (StartGameUIView* target = view.Get()) target->Report(std::move(text));
    });
}

Task<> StartGameController::Run(std::any) {
    StartGameUIView* view = _startGameUIView.Get();
    if (!view) throw std::runtime_error("The start screen has no view");
    if (Runtime* runtime = view->Object().GetScene().GetRuntime())
        runtime->SetTargetFrameRate(TargetFrameRate);
    if (TweenManager* tweens = SceneTweens::Find(view->Object()))
        tweens->SetCapacity(TweenCapacity + SequenceCapacity);
    RegisterCommands();

    co_await RunCommands();

    view = _startGameUIView.Get();
    // The screen went away (the game is quitting): the run ends as cancelled, which nobody reports.
    if (!view) throw OperationCanceledException();
    CancellationTokenSource cancellationTokenSource;
    view->ShowAnimations(cancellationTokenSource.Token());
    co_await view->WaitButton();
    cancellationTokenSource.Cancel();
    cancellationTokenSource.Dispose();
    _rootController->RunController(ControllerMap::ClassicMode, {});
}

Task<> StartGameController::RunCommands() {
    const float step = 1.f / static_cast<float>(_commands.size());
    float target = step;
    for (const auto& [name, command] : _commands) {
        int failures = 0;
        Task<> attempt = Guarded(command);
        StartGameUIView* view = _startGameUIView.Get();
        Task<> progress = view ? view->ReportProgress(target, name) : CompletedTask();
        while (true) {
            std::exception_ptr failure;
            try {
                co_await attempt;
            } catch (const OperationCanceledException&) {
                // A cancelled step is the screen going away, not a failure to try again.
                throw;
            } catch (...) {
                failure = std::current_exception();
            }
            co_await Checkpoint();
            if (!failure) break;
            // The view going away means the scene is ending: the services the steps need may be gone.
            if (view && !_startGameUIView) co_return;
            ++failures;
            Log::Warning("Loading step {} failed (attempt {} of {}): {}", name, failures, MaxAttempts,
                         Log::Describe(failure));
            if (failures >= 2) co_await Delay(RetryPause, _tasks.Token());
            if (failures >= MaxAttempts) {
                Log::Error("Loading step {} was given up after {} attempts", name, MaxAttempts);
                break;
            }
            attempt = Guarded(command);
        }
        co_await progress;
        if (view && !_startGameUIView) co_return;
        target += step;
    }
}

Task<> StartGameController::Stop() {
    StartGameUIView* view = _startGameUIView.Get();
    if (!view) return CompletedTask();
    return view->Hide();
}

void StartGameController::Dispose() {
    if (StartGameUIView* view = _startGameUIView.Get()) view->Dispose();
}
