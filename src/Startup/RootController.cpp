/*
 * Each request becomes a task of this component that waits its turn at the lock, then resolves its
 * controller and carries it through its life.
 */
#include "Startup/RootController.h"

#include <stdexcept>

using namespace Platform;

void RootController::Start() {
    RunController(_firstScreen, {});
}

void RootController::RunController(ControllerMap controllerMap, std::any param) {
    // Errors end this request only; the scope logs them.
    Tasks().Start(RunControllerAsync(controllerMap, std::move(param)), "run a screen controller");
}

Task<> RootController::RunControllerAsync(ControllerMap controllerMap, std::any param) {
    co_await _semaphoreSlim.WaitAsync();
    std::exception_ptr failure;
    try {
        _currentController = _controllerMapper->Resolve(controllerMap);
        // Shares ownership for the length of the awaits, so this controller lives on even if the
        // member changes.
        auto controller = _currentController;
        if (!controller) throw std::runtime_error("No controller is bound for the requested screen");
        co_await controller->Run(std::move(param));
        co_await controller->Stop();
        controller->Dispose();
    } catch (...) {
        // Kept for later because co_await is not allowed in a catch block; the lock is released
        // before the rethrow.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // gone meanwhile, and the lock with it
    _semaphoreSlim.Release();
    if (failure) std::rethrow_exception(failure);
}
