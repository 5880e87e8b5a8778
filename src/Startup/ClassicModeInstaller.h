#pragma once
// Binds the main screen: its view, its child views and its controller.
#include "Platform/Di/DiContainer.h"

class ClassicModeInstaller {
public:
    void InstallBindings(Platform::DiContainer& container);
};
