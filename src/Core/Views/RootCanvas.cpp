/*
 * Builds the root canvas tree, gives out its parents and converts UI rectangles to screen pixels.
 * MakeTemplate creates the canvas, scaler and camera and links them to the RootCanvas component,
 * whose other methods rely on those links. Update then refits the layout when the screen size
 * changes, while GetScaleFactor keeps its first answer.
 */
#include "Core/Views/RootCanvas.h"

#include <stdexcept>

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/UICamera.h"

using namespace Platform;

namespace {

RectTransform* TransformOf(const ObjectRef<SceneObject>& object) {
    return object ? &object->Transform() : nullptr;
}

ObjectRef<SceneObject> StretchedChild(SceneObject& parent, std::string name) {
    SceneObject& child = parent.CreateChild(std::move(name));
    child.Transform().StretchToParent();
    return ObjectRef<SceneObject>(&child);
}

// Portrait layouts are made for the reference width; taller screens get more height, which the
// stretched parents absorb. Wider screens match the reference height instead (see Update).
constexpr float PortraitMatchWeight = 0;

} // namespace

RectTransform* RootCanvas::ContentParent() const {
    return TransformOf(contentParent);
}
RectTransform* RootCanvas::PopupParent() const {
    return TransformOf(popupParent);
}
RectTransform* RootCanvas::RewardParent() const {
    return TransformOf(rewardParent);
}
RectTransform* RootCanvas::NotificationParent() const {
    return TransformOf(notificationParent);
}

float RootCanvas::GetScaleFactor() {
    if (_scaleFactor) return *_scaleFactor;
    // The 1 for a missing scaler is kept as well, so the scaler must be set before the first call.
    _scaleFactor = canvasScaler ? canvasScaler->ScaleFactor(Object().GetScene().ScreenSize()) : 1.f;
    return *_scaleFactor;
}

void RootCanvas::Update(float) {
    const Vector2 screen = Object().GetScene().ScreenSize();
    // An empty screen or a missing scaler returns before the size is recorded, so the layout is
    // tried again at the next update.
    if (screen == _laidOutFor || !canvasScaler || screen.x <= 0 || screen.y <= 0) return;
    _laidOutFor = screen;
    // The reference is kept whole on screen: by its width on screens at least as tall as it is
    // (phones), by its height on wider ones (a resized window), where the extra width is stretched.
    const Vector2 reference = canvasScaler->referenceResolution;
    // Compares the aspect ratios without dividing. For the 1080 x 1920 reference, a 1920 x 1080
    // window gives 3686400 > 1166400 and matches the height; a 1080 x 2400 phone gives 2073600
    // against 2592000 and matches the width.
    const bool wider = screen.x * reference.y > reference.x * screen.y;
    canvasScaler->matchWidthOrHeight = wider ? 1 : PortraitMatchWeight;
    // Comes after the new weight is set, so that the refresh works with it.
    if (Canvas* canvas = Object().GetComponent<Canvas>()) canvas->Refresh();
}

Rect RootCanvas::GetScreenSpaceBounds(const RectTransform* rectTransform) const {
    if (!rectTransform) throw std::invalid_argument("GetScreenSpaceBounds: the element is null");
    const auto* camera = uiCamera.Get();
    if (!camera) throw std::runtime_error("GetScreenSpaceBounds: the root canvas has no UI camera");
    Vector2 corners[4];
    rectTransform->GetWorldCorners(corners);
    // Two opposite corners are enough only while the element is not rotated. Screen points (100,
    // 200) and (300, 260) give position (100, 200) and size 200 x 60.
    const Vector2 bottomLeft = camera->WorldToScreenPoint(corners[0]);
    const Vector2 topRight = camera->WorldToScreenPoint(corners[2]);
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

std::function<Rect(const RectTransform*)> RootCanvas::ScreenSpaceBounds() {
    // Holds an ObjectRef instead of `this`, so a destroyed canvas is noticed and not reached
    // through a dangling pointer.
    return [canvas = ObjectRef<RootCanvas>(this)](const RectTransform* rectTransform) {
        if (!canvas) throw std::runtime_error("GetScreenSpaceBounds: the root canvas is gone");
        return canvas->GetScreenSpaceBounds(rectTransform);
    };
}

Template RootCanvas::MakeTemplate(Scene& scene) {
    // The scene is captured by reference and must outlive the template. It is used only when no
    // parent is given.
    return [&scene](RectTransform* parent, DiContainer&) -> SceneObject* {
        SceneObject& root =
            parent ? parent->Object().CreateChild("RootCanvas") : scene.CreateObject("RootCanvas");
        auto& canvas = root.AddComponent<Canvas>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.referenceResolution = {1080, 1920};
        scaler.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        scaler.matchWidthOrHeight = PortraitMatchWeight;
        // Qualified because inside this class the plain name UICamera means the member function.
        auto& camera = root.AddComponent<Platform::UICamera>();
        canvas.worldCamera = &camera;
        canvas.Refresh();

        auto& rootCanvas = root.AddComponent<RootCanvas>();
        rootCanvas.canvasScaler = &scaler;
        rootCanvas.uiCamera = &camera;
        // These four are created in drawing order; swapping them changes which layer covers which.
        rootCanvas.contentParent = StretchedChild(root, "Content");
        rootCanvas.popupParent = StretchedChild(root, "Popups");
        rootCanvas.rewardParent = StretchedChild(root, "Rewards");
        rootCanvas.notificationParent = StretchedChild(root, "Notifications");
        // Last, so that the screen keyboard draws and takes presses above everything else.
        StretchedChild(root, "ScreenKeyboard")->AddComponent<ScreenKeyboardPanel>();
        return &root;
    };
}
