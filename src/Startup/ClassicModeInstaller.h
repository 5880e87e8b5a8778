#pragma once
// The installer of the main screen; it binds nothing yet (those classes are not built).
#include "Platform/Di/DiContainer.h"

class ClassicModeInstaller {
public:
    void InstallBindings(Platform::DiContainer& container);
};
