#pragma once
// Binds the start screen: its view and its controller.
#include "Platform/Di/DiContainer.h"

class StartGameInstaller {
public:
    void InstallBindings(Platform::DiContainer& container);
};
