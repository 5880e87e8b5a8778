#pragma once
// The start screen's controller: initialises the services in nine named loading steps, in a fixed
// order (the starts each area registered in its bind function, StartSteps), each shown on the start
// view while its bar advances. A failing step is tried six times in
// all, with a one-second pause before the third and every later attempt and before giving up, and
// loading goes on without it. Then it waits for a tap and hands over to the main screen.
// A step that ends cancelled, or the view going away, ends the run as cancelled: the screen is
// going away, so nothing is tried again or reported.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Controllers/IController.h"
#include "Core/Controllers/IRootController.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

class StartGameUIView;
class StartSteps;

class StartGameController : public IController {
public:
    using Command = std::function<Platform::Task<>()>;

    static constexpr int MaxAttempts = 6;
    static constexpr double RetryPause = 1; // seconds
    static constexpr int TweenCapacity = 240;
    static constexpr int SequenceCapacity = 30;
    static constexpr int TargetFrameRate = 60;

    // Runs the loading steps the areas registered; none where a test scripts its own steps.
    StartGameController(StartGameUIView* startGameUIView, std::shared_ptr<IRootController> rootController,
                        std::shared_ptr<StartSteps> startSteps);

    // The start screen takes no parameter: `param` is ignored.
    Platform::Task<> Run(std::any param) override;
    // Hides the start view.
    Platform::Task<> Stop() override;
    // Destroys the start view.
    void Dispose() override;

    // Fills the nine steps, in order, each its name and the operation it runs.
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

    Platform::ObjectRef<StartGameUIView> _startGameUIView;
    std::shared_ptr<IRootController> _rootController;
    std::weak_ptr<StartSteps> _startSteps; // the container's: none once it has gone
    Platform::TaskScope _tasks;
};
