/*
 * Runs one share at a time from a button tap: switches the screen to its capture look, measures
 * the target, has the picture saved and passes its path with the optional text to the sharing
 * service. An error along the way is held until the screen is restored, then thrown on to whoever
 * runs the task.
 */
#include "Service/Sharing/ShareButton.h"

#include <stdexcept>

#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Service/Sharing/IScreenshotManager.h"
#include "Service/Sharing/ISharingService.h"

using namespace Platform;

void ShareButton::Construct(std::shared_ptr<IScreenshotManager> screenshotManager,
                            std::shared_ptr<ISharingService> sharingService, ScreenBounds screenBounds) {
    _screenshotManager = std::move(screenshotManager);
    _sharingService = std::move(sharingService);
    _screenBounds = std::move(screenBounds);
    // Without a button no tap is wired, but Share can still be called directly.
    if (button) {
        _tap = button->onClick.AddListener([this] {
            if (auto share = Share()) Tasks().Start(std::move(*share), "share");
        });
    }
}

std::optional<Task<>> ShareButton::Share() {
    // The flag stays set until the objects are restored, so a second share cannot switch them in
    // the middle of the first.
    if (_isSharing) {
        Log::Debug("A share is already running; the tap is ignored");
        return std::nullopt;
    }
    return ShareAsync();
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

Task<> ShareButton::ShareAsync() {
    _isSharing = true;
    SetCaptureState(true);
    std::exception_ptr failure;
    try {
        if (!_screenBounds || !_screenshotManager || !_sharingService)
            throw std::runtime_error("The share button is not set up");
        if (!targetRect) throw std::runtime_error("The share button has nothing to capture");
        // Measured after the capture look is switched on, just before the picture is requested.
        const Rect rect = _screenBounds(&targetRect->Transform());
        const std::string path = co_await _screenshotManager->CaptureAndSaveScreenshot(shareImagePath, rect);
        std::optional<std::string> text;
        if (GetShareText) text = GetShareText();
        _sharingService->Share(text, path);
    } catch (...) {
        // A handler cannot contain co_await, so the error is stored here and success and failure
        // share the restoring steps below.
        failure = std::current_exception();
    }
    co_await Checkpoint(); // gone during the capture
    SetCaptureState(false);
    _isSharing = false;
    if (failure) std::rethrow_exception(failure);
}
