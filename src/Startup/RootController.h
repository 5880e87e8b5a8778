#pragma once
// Runs one screen controller at a time behind a one-slot lock: Run, then Stop, then Dispose, and
// only then the next requested controller. Starts the start screen when its object starts.
#include <memory>

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Startup/ControllerMapper.h"
#include "Startup/IRootController.h"

class RootController : public Platform::Component, public IRootController {
public:
    explicit RootController(std::shared_ptr<ControllerMapper> controllerMapper)
        : _controllerMapper(std::move(controllerMapper)) {}

    void RunController(ControllerMap controllerMap, std::any param) override;
    IController* CurrentController() const { return _currentController.get(); }

protected:
    void Start() override;

private:
    Platform::Task<> RunControllerAsync(ControllerMap controllerMap, std::any param);

    std::shared_ptr<ControllerMapper> _controllerMapper;
    Platform::AsyncLock _semaphoreSlim;
    std::shared_ptr<IController> _currentController;
};
