#pragma once
// A UI on a manual clock for widget tests: a runtime drawing into a recording renderer, its UI
// context, a root canvas with a scaler for the reference resolution and an input driver, with a
// helper that places objects by their rectangle in canvas units.
#include <string>

#include "Platform/Scene/Runtime.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/InputDriver.h"
#include "Platform/UI/UIContext.h"
#include "support/DrawRecorder.h"

namespace TestSupport {

class UiTestScene {
public:
    explicit UiTestScene(Platform::Vector2 screen = {1080, 1920})
        : renderer(static_cast<int>(screen.x), static_cast<int>(screen.y)), runtime(screen, &renderer),
          ui(Platform::UIContext::Install(runtime)), input(runtime, ui.Input()),
          canvasObject(runtime.GetScene().CreateObject("Canvas")),
          canvas(canvasObject.AddComponent<Platform::Canvas>()),
          scaler(canvasObject.AddComponent<Platform::CanvasScaler>()) {
        canvas.Refresh();
    }

    // An object under the parent (the canvas by default) whose rectangle, in the parent's units,
    // has its bottom-left corner at (x, y).
    Platform::SceneObject& Place(const std::string& name, float x, float y, float width, float height,
                                 Platform::SceneObject* parent = nullptr) {
        auto& object = (parent ? *parent : canvasObject).CreateChild(name);
        auto& t = object.Transform();
        t.anchorMin = t.anchorMax = t.pivot = {0, 0};
        t.anchoredPosition = {x, y};
        t.sizeDelta = {width, height};
        return object;
    }

    void Frame() { runtime.Advance(1.0 / runtime.TargetFrameRate()); }

    DrawRecorder renderer;
    Platform::Runtime runtime;
    Platform::UIContext& ui;
    Platform::InputDriver input;
    Platform::SceneObject& canvasObject;
    Platform::Canvas& canvas;
    Platform::CanvasScaler& scaler;
};

} // namespace TestSupport
