#pragma once
// The installer of the reward-item views; it binds nothing yet (those classes are not built).
#include "Platform/Di/DiContainer.h"

class SkuInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
