#pragma once
// Finds the controller class of a screen and asks the container for a fresh instance of it.
#include <functional>
#include <map>
#include <memory>

#include "Core/Controllers/ControllerMap.h"
#include "Core/Controllers/IController.h"
#include "Platform/Di/DiContainer.h"

class ControllerMapper {
public:
    using Resolver = std::function<std::shared_ptr<IController>(Platform::DiContainer&)>;

    explicit ControllerMapper(Platform::DiContainer& diContainer);
    // With a map of its own, for tests.
    ControllerMapper(Platform::DiContainer& diContainer, std::map<ControllerMap, Resolver> map)
        : _map(std::move(map)), _diContainer(diContainer) {}

    // Throws std::out_of_range for a screen without a controller class; null when the container gives null.
    std::shared_ptr<IController> Resolve(ControllerMap controllerMap);

    template <class T> static Resolver ResolverOf() {
        return [](Platform::DiContainer& c) -> std::shared_ptr<IController> { return c.Resolve<T>(); };
    }

private:
    std::map<ControllerMap, Resolver> _map;
    Platform::DiContainer& _diContainer;
};
