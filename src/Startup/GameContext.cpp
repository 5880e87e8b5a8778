/*
 * Assembles one run of the game: it makes the fixed scene objects, gives the main installer
 * pointers to them, lets the installers bind into one container and starts it. BuildScene has to
 * finish before InstallAndStart, because the main installer reads those pointers while it binds.
 */
#include "Startup/GameContext.h"

#include "Core/UI/Popup/BasePopupFactory.h"
#include "Core/UI/Popup/OfflinePopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PrivacyPolicy/PrivacyPolicyPopup.h"
#include "Core/UI/Registration/RegistrationPopup.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/SignalBus.h"
#include "Platform/Scene/Runtime.h"
#include "Service/App/ApplicationService.h"
#include "Service/Sharing/ScreenshotManager.h"
#include "Service/Sound/SoundService.h"
#include "Service/Sound/SoundTable.h"
#include "Startup/RootController.h"

using namespace Platform;

GameContext::GameContext(Runtime& runtime, const AppOptions& options,
                         std::function<void(DiContainer&)> extraBindings)
    : _platform(runtime, options) {
    BuildScene();
    InstallAndStart(extraBindings);
}

// The body runs before the members are destroyed, so the preferences object is still there. The
// container then goes before the platform services, being declared after them.
GameContext::~GameContext() {
    // The player's preferences survive the run whatever ends it.
    _platform.playerPrefs->Save();
}

void GameContext::BuildScene() {
    Scene& scene = _platform.runtime.GetScene();
    _mainInstaller.rootCanvas =
        InstantiateTemplate<RootCanvas>(RootCanvas::MakeTemplate(scene), nullptr, _container);

    // Tooltips come over the screens and popups, under the reward effects and toasts.
    auto& tooltips = _mainInstaller.rootCanvas->Object().CreateChild("Tooltips");
    tooltips.Transform().StretchToParent();
    // One place after popupParent: with popupParent at index 2, the tooltips ask for index 3.
    tooltips.Transform().SetSiblingIndex(
        _mainInstaller.rootCanvas->popupParent->Transform().GetSiblingIndex() + 1);
    _uiTooltipInstaller.container = &tooltips;

    _mainInstaller.platform = &_platform;
    _mainInstaller.applicationService =
        &scene.CreateObject("ApplicationService").AddComponent<ApplicationService>();
}

void GameContext::InstallAndStart(const std::function<void(DiContainer&)>& extraBindings) {
    _mainInstaller.InstallBindings(_container);
    _eventsInstaller.InstallBindings(_container);
    _dynamicPopupInstaller.InstallBindings(_container);
    _skuInstaller.InstallBindings(_container);
    _uiTooltipInstaller.InstallBindings(_container);
    _startGameInstaller.InstallBindings(_container);
    _classicModeInstaller.InstallBindings(_container);
    _extraModeInstaller.InstallBindings(_container);
    // An empty function, the constructor's default, is skipped; calling it would throw
    // std::bad_function_call.
    if (extraBindings) extraBindings(_container);
    _container.Start();
}
