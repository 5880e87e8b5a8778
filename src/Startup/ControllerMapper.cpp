/*
 * Maps each screen to a function that resolves its controller class, so the container is asked
 * when a screen is wanted and not when the map is built.
 */
#include "Startup/ControllerMapper.h"

#include <stdexcept>

#include "Modules/ClassicMode/ClassicModeController.h"
#include "Modules/ExtraMode/ExtraModeController.h"
#include "Modules/StartGame/StartGameController.h"

ControllerMapper::ControllerMapper(Platform::DiContainer& diContainer) : _diContainer(diContainer) {
    // Each screen's controller class joins this map when it exists.
    _map[ControllerMap::StartGame] = ResolverOf<StartGameController>();
    _map[ControllerMap::ClassicMode] = ResolverOf<ClassicModeController>();
    _map[ControllerMap::ExtraMode] = ResolverOf<ExtraModeController>();
}

std::shared_ptr<IController> ControllerMapper::Resolve(ControllerMap controllerMap) {
    // Uses find because operator[] would add an empty function for an unknown screen.
    const auto it = _map.find(controllerMap);
    if (it == _map.end())
        throw std::out_of_range("No controller is mapped for screen " +
                                std::to_string(static_cast<int>(controllerMap)));
    return it->second(_diContainer);
}
