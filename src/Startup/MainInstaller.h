#pragma once
// Binds the game's services, the scene objects they stand on, and the templates of views and popups.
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
    // Scene objects and platform services this installer hands out, set by the composition root.
    PlatformServices* platform = nullptr;
    RootController* rootController = nullptr;
    ApplicationService* applicationService = nullptr;
    RootCanvas* rootCanvas = nullptr;
    SoundService* soundService = nullptr;
    PopupHub* popupHub = nullptr;
    ScreenshotManager* screenshotManager = nullptr;

    void InstallBindings(Platform::DiContainer& container);
};
