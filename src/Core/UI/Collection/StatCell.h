#pragma once
// One rarity cell of the collection: "<count> <Rarity>" in the rarity's colour, a button and a
// selection mark. The cell only shows its mark; what a tap filters is the action it is given.
#include <functional>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class LayoutElement;
class SceneObject;
class Text;
} // namespace Platform

class StatCell : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Text> text;
    Platform::ObjectRef<Platform::LayoutElement> layoutElement;
    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::SceneObject> activeImage;

    // Adds a click listener that runs the action (when there is one), then flips the mark.
    void SetButtonAction(std::function<void()> action);
    bool IsImageActive() const { return _isImageActive; }

    static Platform::Template MakeTemplate();

private:
    bool _isImageActive = false;
    std::vector<Platform::Subscription> _listeners;
};
