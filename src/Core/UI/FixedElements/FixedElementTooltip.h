#pragma once
// The pinning overlay: a full-screen button under the raised slot view. While it shows, every slot
// offers its select button for one element; choosing a slot or tapping the overlay ends it and puts
// the slot view back where it was.
#include <memory>

#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class SceneObject;
} // namespace Platform

class ElementButton;
class FixedElementsView;

class FixedElementTooltip : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Button> overlayButton;

    void Construct();
    // Raises the slot view above the overlay, in the same place on screen, and starts every slot's
    // selection for the tile's element. Completes at once.
    Platform::Task<> Show(ElementButton& target, FixedElementsView& fixedElementsView);
    // Puts the slot view back and stops the selection; nothing when not shown.
    void Hide();
    bool IsShown() const { return static_cast<bool>(_fixedElementsView); }

private:
    struct Placement {
        Platform::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };

    Platform::Subscription _overlayClick;
    Platform::ObjectRef<FixedElementsView> _fixedElementsView;
    Platform::ObjectRef<Platform::SceneObject> _fixedElementsViewParentTransform;
    int _index = 0;
    Placement _placement;
};
