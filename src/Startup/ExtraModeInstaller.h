#pragma once
// Binds the test screen: its view and its controller.
#include "Platform/Di/DiContainer.h"

class ExtraModeInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
