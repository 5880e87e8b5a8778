#pragma once
// The installer of the element tooltips; it binds nothing yet (those classes are not built).
#include "Platform/Di/DiContainer.h"

class UITooltipInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
