#pragma once
// The walkthrough's text box: the text, a continue button the steps show when they need it, and the
// rectangle the script moves up and down. Steps lift their targets into it, above the dimming.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
} // namespace Platform

class TutorialContentView : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Text> textControl;
    Platform::ObjectRef<Platform::Button> button;
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;

    Platform::RectTransform& rectTransform() const { return Transform(); }
};
