#pragma once
// Binds the server-driven popups, their trigger engines and their factories.
#include "Platform/Di/DiContainer.h"

class DynamicPopupInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
