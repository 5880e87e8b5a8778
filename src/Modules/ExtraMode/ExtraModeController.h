#pragma once
// The test screen: shows its view, reads the cached achievements once, and on close hands back to
// the main screen. Nothing in the game opens it; it shows how a screen leaves: its Run completes
// with an action, and the action requests the next screen.
#include <functional>
#include <memory>

#include "Core/Controllers/IController.h"
#include "Core/Controllers/IRootController.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Cache/ICacheCollectionService.h"

class ExtraModeUIView;

class ExtraModeController : public IController {
public:
    ExtraModeController(std::shared_ptr<IRootController> rootController, ExtraModeUIView* extraModeUIView,
                        std::shared_ptr<ICacheCollectionService<AchievementDto>> achievementsCacheService);

    Platform::Task<> Run(std::any param) override;
    Platform::Task<> Stop() override;
    // Removes the close listener and destroys the view.
    void Dispose() override;

    Platform::Task<> Test();
    // Completes the run with the request for the main screen; a second call changes nothing.
    void BackToMenu();

private:
    Platform::CompletionSource<std::function<void()>> _completionSource;
    std::shared_ptr<IRootController> _rootController;
    Platform::ObjectRef<ExtraModeUIView> _extraModeUIView;
    std::shared_ptr<ICacheCollectionService<AchievementDto>> _achievementsCacheService;
    Platform::Subscription _closeListener;
};
