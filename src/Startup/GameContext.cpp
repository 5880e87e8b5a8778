#include "Startup/GameContext.h"

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Service/App/ApplicationService.h"
#include "Startup/RootController.h"

using namespace Platform;

GameContext::GameContext(Runtime& runtime, const AppOptions& options) : _platform(runtime, options) {
    BuildScene();
    InstallAndStart();
    InjectSceneObjects();
}

GameContext::~GameContext() {
    // The player's preferences survive the run whatever ends it.
    _platform.playerPrefs->Save();
}

void GameContext::BuildScene() {
    Scene& scene = _platform.runtime.GetScene();
    _rootCanvas = &scene.CreateObject("RootCanvas");
    _rootCanvas->AddComponent<Canvas>();  // finds the UI context among the runtime's services
    _rootCanvas->AddComponent<CanvasScaler>();

    _mainInstaller.platform = &_platform;
    _mainInstaller.rootController = &scene.CreateObject("RootController").AddComponent<RootController>();
    _mainInstaller.applicationService =
        &scene.CreateObject("ApplicationService").AddComponent<ApplicationService>();
}

void GameContext::InstallAndStart() {
    _mainInstaller.InstallBindings(_container);
    _eventsInstaller.InstallBindings(_container);
    _dynamicPopupInstaller.InstallBindings(_container);
    _skuInstaller.InstallBindings(_container);
    _uiTooltipInstaller.InstallBindings(_container);
    _startGameInstaller.InstallBindings(_container);
    _classicModeInstaller.InstallBindings(_container);
    _extraModeInstaller.InstallBindings(_container);
    _container.Start();
}

void GameContext::InjectSceneObjects() {
    _mainInstaller.rootController->Construct(_container.Resolve<ControllerMapper>());
}
