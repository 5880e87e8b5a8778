#pragma once
// The installer of the server-driven popups: the six trigger engines, a new set for each service that
// asks for them.
#include "Platform/Di/DiContainer.h"

class DynamicPopupInstaller {
public:
    void InstallBindings(Platform::DiContainer& container);
};
