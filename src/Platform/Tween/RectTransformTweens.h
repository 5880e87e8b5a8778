#pragma once
// Tweens of a rect transform: anchored position, local scale, rotation, scale shake.
//
// Each is targeted at the transform, so TweenManager::Kill(&transform) stops them, and is killed
// when the transform's object is destroyed.
#include "Platform/Math/Vector2.h"
#include "Platform/Tween/Tween.h"

namespace Platform {

class RectTransform;
class TweenManager;

class RectTransformTweens {
public:
    static Tween AnchorPos(TweenManager& tweens, RectTransform& transform, Vector2 end, float duration);
    // The vertical anchored position only; x is left to others.
    static Tween AnchorPosY(TweenManager& tweens, RectTransform& transform, float end, float duration);
    static Tween Scale(TweenManager& tweens, RectTransform& transform, Vector2 end, float duration);
    static Tween Scale(TweenManager& tweens, RectTransform& transform, float end, float duration) {
        return Scale(tweens, transform, Vector2{end, end}, duration);
    }
    // Turns by `degrees` (counter-clockwise positive) from the rotation it has when it starts;
    // incremental loops keep turning.
    static Tween RotateBy(TweenManager& tweens, RectTransform& transform, float degrees, float duration);
    // Shakes the local scale around the scale it has when it starts (see TweenManager::Shake).
    static Tween ShakeScale(TweenManager& tweens, RectTransform& transform, float duration, float strength,
                            int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // Kills the transform's tweens; returns how many.
    static int Kill(TweenManager& tweens, RectTransform& transform, bool complete = false);
};

} // namespace Platform
