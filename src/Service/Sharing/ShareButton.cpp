#include "Service/Sharing/ShareButton.h"

#include <stdexcept>

#include "Core/Views/RootCanvas.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Service/Sharing/IScreenshotManager.h"
#include "Service/Sharing/ISharingService.h"

using namespace Platform;

void ShareButton::Construct(std::shared_ptr<IScreenshotManager> screenshotManager,
                            std::shared_ptr<ISharingService> sharingService, RootCanvas* rootCanvas) {
    _screenshotManager = std::move(screenshotManager);
    _sharingService = std::move(sharingService);
    _rootCanvas = rootCanvas;
    if (button) {
        // A failed share ends up in the log of unobserved task errors.
        button->onClick.AddListener([this] {
            if (auto share = Share()) share->Forget();
        });
    }
}

std::optional<Task<>> ShareButton::Share() {
    if (_isSharing) {
        Log::Debug("A share is already running; the tap is ignored");
        return std::nullopt;
    }
    return ShareAsync(ObjectRef<ShareButton>(this));
}

void ShareButton::SetCaptureState(bool capturing) {
    // Switched in this order both ways, so an object in both lists ends as it was.
    auto& first = capturing ? hideOnShare : showOnShare;
    auto& second = capturing ? showOnShare : hideOnShare;
    for (auto& object : first)
        if (object) object->SetActive(false);
    for (auto& object : second)
        if (object) object->SetActive(true);
}

Task<> ShareButton::ShareAsync(ObjectRef<ShareButton> self) {
    self->_isSharing = true;
    self->SetCaptureState(true);
    std::exception_ptr failure;
    try {
        if (!self->_rootCanvas || !self->_screenshotManager || !self->_sharingService)
            throw std::runtime_error("The share button is not set up");
        if (!self->targetRect) throw std::runtime_error("The share button has nothing to capture");
        const Rect rect = self->_rootCanvas->GetScreenSpaceBounds(&self->targetRect->Transform());
        const std::string path =
            co_await self->_screenshotManager->CaptureAndSaveScreenshot(self->shareImagePath, rect);
        if (!self) throw std::runtime_error("The share button went away during the capture");
        std::optional<std::string> text;
        if (self->GetShareText) text = self->GetShareText();
        self->_sharingService->Share(text, path);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->SetCaptureState(false);
        self->_isSharing = false;
    }
    if (failure) std::rethrow_exception(failure);
}
