#pragma once
// The installer of the test screen; it binds nothing yet (those classes are not built).
#include "Platform/Di/DiContainer.h"

class ExtraModeInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
