#pragma once
// Binds the reward-item view factory with its table of templates.
#include "Platform/Di/DiContainer.h"

class SkuInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
