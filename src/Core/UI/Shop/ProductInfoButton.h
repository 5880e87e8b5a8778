#pragma once
// The info button of a product card: toggles a tooltip with the product's detailed description. One
// tooltip shows at a time in the popup on top; it pops in (0.3 s, back-out) and out (0.3 s, back-in).
#include <string>

#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tween/Tween.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class PopupHub;

class ProductInfoButton : public Platform::Component {
public:
    static constexpr float TweenTime = 0.3f;

    // Set by the template.
    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::SceneObject> background;
    Platform::ObjectRef<Platform::Text> text;

    void Setup(const std::string& desc, PopupHub* popupHub);
    void ShowTooltip();
    void HideTooltip();
    bool IsShown() const { return _toogle; }

    // The button and its hidden tooltip under `parent`, the tooltip below the button.
    static ProductInfoButton& Build(Platform::SceneObject& parent, Platform::Vector2 position);

private:
    void Toggle();

    Platform::ObjectRef<PopupHub> _popupHub;
    bool _toogle = false;
    Platform::Tween _tween;
    Platform::Subscription _click;
};
