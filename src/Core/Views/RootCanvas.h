#pragma once
// The scene's root canvas: the parents under which screens, popups, reward effects and toasts are
// placed, the UI camera, the canvas scale factor and the screen rectangle of a UI element. At every
// screen size the whole reference layout stays on screen.
#include <functional>
#include <optional>

#include "Platform/Di/Template.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class CanvasScaler;
class RectTransform;
class SceneObject;
class UICamera;
class Scene;
} // namespace Platform

class RootCanvas : public Platform::Component {
public:
    // Set on the scene (see MakeTemplate).
    Platform::ObjectRef<Platform::CanvasScaler> canvasScaler;
    Platform::ObjectRef<Platform::SceneObject> contentParent;
    Platform::ObjectRef<Platform::SceneObject> popupParent;
    Platform::ObjectRef<Platform::SceneObject> rewardParent;
    Platform::ObjectRef<Platform::SceneObject> notificationParent;
    Platform::ObjectRef<Platform::UICamera> uiCamera;

    // Null once the parent object is gone.
    Platform::RectTransform* ContentParent() const;
    Platform::RectTransform* PopupParent() const;
    Platform::RectTransform* RewardParent() const;
    Platform::RectTransform* NotificationParent() const;
    Platform::UICamera* UICamera() const { return uiCamera.Get(); }

    // The canvas scaler's factor for the screen size of the first call; later resizes are not
    // followed. 1 without a scaler.
    float GetScaleFactor();
    // The element's rectangle in screen pixels. Throws for a null element or without a UI camera.
    Platform::Rect GetScreenSpaceBounds(const Platform::RectTransform* rectTransform) const;
    // GetScreenSpaceBounds for code below the UI layer (the share button); throws once the canvas is gone.
    std::function<Platform::Rect(const Platform::RectTransform*)> ScreenSpaceBounds();

    // Builds the root canvas tree at the roots of the scene: canvas, scaler, camera and the four
    // stretched parents "Content", "Popups", "Rewards" and "Notifications", drawn in that order, and
    // the screen keyboard's panel "ScreenKeyboard" over them.
    static Platform::Template MakeTemplate(Platform::Scene& scene);

protected:
    // At every screen size keeps the whole reference on screen: the scaler matches the reference width
    // on screens at least as tall as the reference, its height on wider ones.
    void Update(float dt) override;

private:
    std::optional<float> _scaleFactor;
    Platform::Vector2 _laidOutFor;
};
