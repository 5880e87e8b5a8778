/*
 * Runs a screen that ends by its own close button: the click stores an action in the completion
 * source, and Run, waiting on that source, takes the action out and calls it to request the main
 * screen.
 */
#include "Modules/ExtraMode/ExtraModeController.h"

#include <stdexcept>

#include "Core/Controllers/ControllerMap.h"
#include "Modules/ExtraMode/ExtraModeUIView.h"
#include "Platform/UI/Button.h"

using namespace Platform;

ExtraModeController::ExtraModeController(
    std::shared_ptr<IRootController> rootController, ExtraModeUIView* extraModeUIView,
    std::shared_ptr<ICacheCollectionService<AchievementDto>> achievementsCacheService)
    : _rootController(std::move(rootController)), _extraModeUIView(extraModeUIView),
      _achievementsCacheService(std::move(achievementsCacheService)) {}

Task<> ExtraModeController::Run(std::any) {
    ExtraModeUIView* view = _extraModeUIView.Get();
    if (!view) throw std::runtime_error("The test screen has no view");
    // Attached before the fade, so a click during the fade or the loading is kept in the source
    // and the wait below then ends at once.
    if (view->closeButton) _closeListener = view->closeButton->onClick.AddListener([this] { BackToMenu(); });
    co_await view->Show();
    co_await Test();
    const auto next = co_await _completionSource.GetTask();
    next();
}

Task<> ExtraModeController::Test() {
    co_await CompletedTask();
    co_await _achievementsCacheService->Init();
    (void)_achievementsCacheService->GetAllData();
}

void ExtraModeController::BackToMenu() {
    // Copies the shared pointer instead of capturing this, so the action itself does not depend on
    // the controller.
    _completionSource.TrySetResult(
        [root = _rootController] { root->RunController(ControllerMap::ClassicMode, {}); });
}

Task<> ExtraModeController::Stop() {
    ExtraModeUIView* view = _extraModeUIView.Get();
    if (!view) return CompletedTask();
    return view->Hide();
}

void ExtraModeController::Dispose() {
    ExtraModeUIView* view = _extraModeUIView.Get();
    if (!view) return;
    _closeListener.Unsubscribe();
    view->Dispose();
}
