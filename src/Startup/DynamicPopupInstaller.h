#pragma once
// The installer of the server-driven popups; it binds nothing yet (those classes are not built).
#include "Platform/Di/DiContainer.h"

class DynamicPopupInstaller {
public:
    void InstallBindings(Platform::DiContainer& /*container*/) {}
};
