#pragma once
// Runs one screen controller at a time behind a one-slot lock: Run, then Stop, then Dispose, and
// only then the next requested controller. Starts the first screen (the start screen in the game; a
// test composition may name another) when its object starts.
#include <memory>

#include "Core/Controllers/IRootController.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Startup/ControllerMapper.h"

// Bound by a test composition to start the game at another screen than the start screen.
struct FirstScreen {
    ControllerMap screen = ControllerMap::StartGame;
};

class RootController : public Platform::Component, public IRootController {
public:
    explicit RootController(std::shared_ptr<ControllerMapper> controllerMapper,
                            ControllerMap firstScreen = ControllerMap::StartGame)
        : _controllerMapper(std::move(controllerMapper)), _firstScreen(firstScreen) {}

    void RunController(ControllerMap controllerMap, std::any param) override;
    IController* CurrentController() const { return _currentController.get(); }

protected:
    void Start() override;

private:
    Platform::Task<> RunControllerAsync(ControllerMap controllerMap, std::any param);

    std::shared_ptr<ControllerMapper> _controllerMapper;
    ControllerMap _firstScreen;
    Platform::AsyncLock _semaphoreSlim;
    std::shared_ptr<IController> _currentController;
};
