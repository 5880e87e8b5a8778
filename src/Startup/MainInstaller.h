#pragma once
// Binds the engine and phone services, the screen-running scene objects, and calls each area's bind
// function (backend, config, sound, popups, notifications, elements, categories). Scene objects the
// game makes itself get their collaborators when the container makes them.
#include "Platform/Di/DiContainer.h"
#include "Startup/PlatformServices.h"

class RootController;
class ApplicationService;
class RootCanvas;
class SoundService;
class PopupHub;
class ScreenshotManager;

class MainInstaller {
public:
    // The platform services and the scene objects made before the container, set by the composition
    // root.
    PlatformServices* platform = nullptr;
    ApplicationService* applicationService = nullptr;
    RootCanvas* rootCanvas = nullptr;

    void InstallBindings(Platform::DiContainer& container);
};
