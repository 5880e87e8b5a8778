#include "Startup/RootController.h"

#include <stdexcept>

using namespace Platform;

void RootController::Start() {
    RunController(ControllerMap::StartGame, {});
}

void RootController::RunController(ControllerMap controllerMap, std::any param) {
    // Errors end this request only; Forget reports them as unobserved task errors.
    RunControllerAsync(this, Liveness(), controllerMap, std::move(param)).Forget();
}

Task<> RootController::RunControllerAsync(RootController* self, LivenessToken alive,
                                          ControllerMap controllerMap, std::any param) {
    std::weak_ptr<const bool> liveness = alive;
    alive.reset();
    co_await self->_semaphoreSlim.WaitAsync();
    struct Release {
        RootController* self;
        std::weak_ptr<const bool> liveness;
        ~Release() {
            if (!liveness.expired()) self->_semaphoreSlim.Release();
        }
    } release{self, liveness};
    self->_currentController = self->_controllerMapper->Resolve(controllerMap);
    auto controller = self->_currentController;
    if (!controller) throw std::runtime_error("Object reference not set to an instance of an object.");
    co_await controller->Run(std::move(param));
    co_await controller->Stop();
    controller->Dispose();
}
