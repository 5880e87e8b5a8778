#pragma once
// Binds the factories of the element tooltips.
#include "Platform/Di/DiContainer.h"

class UITooltipInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
