#pragma once
// The composition root: builds the scene's fixed objects, fills the container through the installers
// and starts it. The root controller then runs the start screen from the first frame on.
#include <functional>
#include <memory>

#include "Platform/Di/DiContainer.h"
#include "Startup/AppOptions.h"
#include "Startup/ClassicModeInstaller.h"
#include "Startup/DynamicPopupInstaller.h"
#include "Startup/EventsInstaller.h"
#include "Startup/ExtraModeInstaller.h"
#include "Startup/MainInstaller.h"
#include "Startup/PlatformServices.h"
#include "Startup/SkuInstaller.h"
#include "Startup/StartGameInstaller.h"
#include "Startup/UITooltipInstaller.h"

namespace Platform {
class Runtime;
}
class RootCanvas;

class GameContext {
public:
    // extraBindings run after the installers, before the container starts (tests bind stand-ins there).
    GameContext(Platform::Runtime& runtime, const AppOptions& options,
                std::function<void(Platform::DiContainer&)> extraBindings = {});
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Platform::DiContainer& Container() { return _container; }
    PlatformServices& Platform() { return _platform; }
    RootCanvas& GetRootCanvas() { return *_mainInstaller.rootCanvas; }

private:
    void BuildScene();
    void InstallAndStart(const std::function<void(Platform::DiContainer&)>& extraBindings);

    PlatformServices _platform;
    Platform::DiContainer _container;

    MainInstaller _mainInstaller;
    EventsInstaller _eventsInstaller;
    DynamicPopupInstaller _dynamicPopupInstaller;
    SkuInstaller _skuInstaller;
    UITooltipInstaller _uiTooltipInstaller;
    StartGameInstaller _startGameInstaller;
    ClassicModeInstaller _classicModeInstaller;
    ExtraModeInstaller _extraModeInstaller;
};
