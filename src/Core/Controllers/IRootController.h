#pragma once
// Switches screens; a request returns at once and runs when the current screen has finished.
#include <any>

#include "Core/Controllers/ControllerMap.h"

class IRootController {
public:
    virtual ~IRootController() = default;
    virtual void RunController(ControllerMap controllerMap, std::any param) = 0;
};
