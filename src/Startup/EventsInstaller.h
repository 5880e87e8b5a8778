#pragma once
// Installs the signal bus and the signals, and routes the shell's signals to analytics.
#include "Platform/Di/DiContainer.h"

class EventsInstaller {
public:
    void InstallBindings(Platform::DiContainer& container);
};
