#pragma once
// The bubble shown above an element tile: a full-screen overlay that catches taps elsewhere, the
// bubble with its name and action buttons, and an arrow pointing at the tile, which pulses while the
// bubble is up.
//
// One instance serves one showing. Show places the bubble above the target (kept `padding` screen
// pixels inside the screen's left and right edges, the arrow still on the target's centre), grows it
// in over 0.3 s and pulses the target until Hide; its task completes once the pulse has stopped and
// the target's scale is back to 1. Hide shrinks the bubble over 0.3 s, then deactivates and destroys
// the tooltip. A tap on the overlay hides it.
//
// A tooltip acts once: the first overlay tap or action button (TakeAction) wins and every later tap
// does nothing, so an action never runs twice while the bubble shrinks.
#include <memory>
#include <string>
#include <utility>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class DiContainer;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

class PopupHub;
class RootCanvas;
class Element;

class BaseUITooltip : public Platform::Component {
public:
    static constexpr float AnimationDuration = 0.3f;
    static constexpr float TargetGap = 15; // between the target's top and the bubble
    static constexpr float PulseDuration = 3;
    static constexpr float PulseStrength = 0.1f;
    static constexpr int PulseVibrato = 3;
    static constexpr float PulseRandomness = 45;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> overlayButton;
    Platform::ObjectRef<Platform::SceneObject> tooltip;      // the bubble
    Platform::ObjectRef<Platform::SceneObject> tooltipArrow; // a child of the bubble
    float padding = 25;                                      // screen pixels

    // The root canvas's UI camera turns world points into screen points; without one they are the same.
    void Construct(RootCanvas* rootCanvas);

    virtual Platform::Task<> Show(Platform::RectTransform& target);
    virtual Platform::Task<> Hide();

    bool IsShown() const { return _isShown; }
    bool IsPulsing() const { return _cancellationTokenSource != nullptr; }

    // The parts of every tooltip's template: the root (stretched over the tooltip container, with
    // the tooltip component `T`), the overlay, the bubble with the upper-cased name label and a row
    // of buttons ("Buttons"), and the arrow. The tooltip starts inactive.
    struct Parts {
        Platform::SceneObject& root;
        Platform::SceneObject& buttons;
        Platform::Text& name;
    };
    template <class T>
    static std::pair<T*, Parts> BuildTemplate(Platform::RectTransform* parent,
                                              Platform::DiContainer& container, std::string name,
                                              int buttonCount) {
        Platform::SceneObject& root = MakeRoot(parent, std::move(name));
        T& view = root.AddComponent<T>();
        Parts parts = MakeParts(root, view, buttonCount, container);
        return {&view, parts};
    }
    // An action button of the bubble's row: a symbol over a caption.
    static Platform::Button& AddActionButton(Platform::SceneObject& buttons, std::string name,
                                             const std::string& symbol, const std::string& caption);

protected:
    // True only for the first action of a shown tooltip: a button or overlay handler that gets false
    // does nothing.
    bool TakeAction();
    // The info buttons' action: when it is the first action, hides (not awaited) and opens the
    // element's details.
    void ShowDetails(PopupHub* popupHub, const std::shared_ptr<Element>& element);
    void OnDestroy() override;

private:
    static Platform::SceneObject& MakeRoot(Platform::RectTransform* parent, std::string name);
    static Parts MakeParts(Platform::SceneObject& root, BaseUITooltip& view, int buttonCount,
                           Platform::DiContainer& container);

    void Place(Platform::RectTransform& target);
    Platform::Vector2 ToScreen(Platform::Vector2 world) const;
    Platform::Vector2 ToWorld(Platform::Vector2 screen) const;
    Platform::Task<> Pulse(Platform::ObjectRef<Platform::SceneObject> target,
                           Platform::CancellationToken token);
    void StopPulse();
    void RestoreTarget();

    Platform::ObjectRef<RootCanvas> _rootCanvas;
    std::unique_ptr<Platform::CancellationTokenSource> _cancellationTokenSource;
    Platform::ObjectRef<Platform::SceneObject> _target;
    Platform::Subscription _overlaySubscription;
    bool _isShown = true;
    bool _acted = false;
};
