#pragma once
// The bouncing arrow the walkthrough points at a target with. Made by its factory under the target,
// at the target's origin; the step that made it places it and disposes it.
#include "Core/UI/Tutorial/PointerViewFactory.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Cancellation.h"

namespace Platform {
class CanvasGroup;
class DiContainer;
class RectTransform;
class Text;
} // namespace Platform

class ArrowView : public Platform::Component {
public:
    static constexpr float BounceHeight = 50;
    static constexpr float BounceDuration = 0.5f;
    static constexpr float ShowDuration = 0.3f;

    // Makes arrows from the arrow's template.
    using Factory = PointerViewFactory<ArrowView>;

    // Set by the template; canvasGroup falls back to the one on the arrow's object.
    Platform::ObjectRef<Platform::CanvasGroup> canvasGroup;
    Platform::ObjectRef<Platform::Text> glyph;

    Platform::RectTransform& rectTransform() const { return Transform(); }
    // Moves the arrow up by 50 and back for ever (down, once it points up), until the token is
    // cancelled.
    void RunBounceAnimation(Platform::CancellationToken cancellationToken);
    // Points up instead of down, for an arrow placed under its target.
    void PointUp();
    bool PointsUp() const { return _up; }
    // Kills the arrow's tweens and destroys it.
    void Dispose();

    static Platform::Template MakeTemplate();

protected:
    // Fades in over 0.3 s when first shown.
    void Awake() override;

private:
    bool _up = false;
};
