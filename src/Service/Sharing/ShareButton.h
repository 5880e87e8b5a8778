#pragma once
// A button that shares a picture of part of the screen with a text the owning screen supplies.
// During the capture it switches some objects off and others on, and restores them afterwards,
// whatever happened. A tap while a share runs is ignored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class RectTransform;
class SceneObject;
} // namespace Platform

class IScreenshotManager;
class ISharingService;

class ShareButton : public Platform::Component {
public:
    // Set by the screen template.
    Platform::ObjectRef<Platform::Button> button;
    std::string shareImagePath; // file name of the picture, without folder and extension
    std::vector<Platform::ObjectRef<Platform::SceneObject>> hideOnShare;
    std::vector<Platform::ObjectRef<Platform::SceneObject>> showOnShare;
    Platform::ObjectRef<Platform::SceneObject> targetRect;
    // Set by the owning screen; without it the picture is shared with no text.
    std::function<std::string()> GetShareText;

    // The screen rectangle of a UI element (the root canvas's GetScreenSpaceBounds).
    using ScreenBounds = std::function<Platform::Rect(const Platform::RectTransform*)>;

    // Wires the button; the template calls it once the fields are set.
    void Construct(std::shared_ptr<IScreenshotManager> screenshotManager,
                   std::shared_ptr<ISharingService> sharingService, ScreenBounds screenBounds);

    // What a tap does: none when a share is already running. A failed capture or share ends the
    // task with its error and shares nothing.
    std::optional<Platform::Task<>> Share();
    bool IsSharing() const { return _isSharing; }

private:
    Platform::Task<> ShareAsync();
    void SetCaptureState(bool capturing);

    std::shared_ptr<IScreenshotManager> _screenshotManager;
    std::shared_ptr<ISharingService> _sharingService;
    ScreenBounds _screenBounds;
    bool _isSharing = false;
    Platform::Subscription _tap;
};
