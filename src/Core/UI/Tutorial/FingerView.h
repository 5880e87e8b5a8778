#pragma once
// The tapping hand the walkthrough shows under a tile: the hand tilts back and forth while a ripple
// grows under its fingertip. Made by its factory; the step that made it disposes it.
#include "Core/UI/Tutorial/PointerViewFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"

namespace Platform {
class DiContainer;
class Image;
class RectTransform;
class Text;
} // namespace Platform

class FingerView : public Platform::Component {
public:
    static constexpr float RippleDuration = 1;
    static constexpr float TiltDuration = 0.5f;
    static constexpr float TiltDegrees = 45;

    // Makes fingers from the finger's template.
    using Factory = PointerViewFactory<FingerView>;

    // Set by the template: the hand (a glyph) and the ripple under its fingertip.
    Platform::ObjectRef<Platform::Text> fingerImage;
    Platform::ObjectRef<Platform::Image> circleImage;

    Platform::RectTransform& rectTransform() const { return Transform(); }
    // The ripple grows from nothing over 1 s, again and again; the hand tilts 45 degrees away from the
    // screen and back. Both stop when the token is cancelled.
    void RunClickAnimation(Platform::CancellationToken cancellationToken);
    // Kills the finger's tweens and destroys it.
    void Dispose();

    static Platform::Template MakeTemplate();
};
