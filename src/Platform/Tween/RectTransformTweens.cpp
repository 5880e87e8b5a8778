/*
 * Builds tweens that read and write a rect transform's fields through a pair of lambdas. Both hold
 * the transform by reference, so they must not run once it is gone; each tween is therefore tied
 * to the owning object. The transform's address serves as the target, and Kill uses the same
 * address to find them.
 */
#include "Platform/Tween/RectTransformTweens.h"

#include "Platform/Scene/RectTransform.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"

namespace Platform {

// The transform lives exactly as long as its object, so the object's liveness guards it.

Tween RectTransformTweens::AnchorPos(TweenManager& tweens, RectTransform& transform, Vector2 end,
                                     float duration) {
    return SceneTweens::To<Vector2>(
        tweens, transform.Object(), &transform, [&transform] { return transform.anchoredPosition; },
        [&transform](Vector2 v) { transform.anchoredPosition = v; }, end, duration);
}

Tween RectTransformTweens::AnchorPosY(TweenManager& tweens, RectTransform& transform, float end,
                                      float duration) {
    // Getter and setter touch y alone, so another tween can drive x at the same time.
    return SceneTweens::To<float>(
        tweens, transform.Object(), &transform, [&transform] { return transform.anchoredPosition.y; },
        [&transform](float y) { transform.anchoredPosition.y = y; }, end, duration);
}

Tween RectTransformTweens::Scale(TweenManager& tweens, RectTransform& transform, Vector2 end,
                                 float duration) {
    return SceneTweens::To<Vector2>(
        tweens, transform.Object(), &transform, [&transform] { return transform.localScale; },
        [&transform](Vector2 v) { transform.localScale = v; }, end, duration);
}

Tween RectTransformTweens::RotateBy(TweenManager& tweens, RectTransform& transform, float degrees,
                                    float duration) {
    auto tween = SceneTweens::To<float>(
        tweens, transform.Object(), &transform, [&transform] { return transform.localRotation; },
        [&transform](float r) { transform.localRotation = r; }, degrees, duration);
    // The end value passed above is the bare angle; making the tween relative turns it into an
    // amount added to the starting rotation.
    return tween.SetRelative();
}

Tween RectTransformTweens::ShakeScale(TweenManager& tweens, RectTransform& transform, float duration,
                                      float strength, int vibrato, float randomness, bool fadeOut) {
    auto tween = tweens.Shake([&transform] { return transform.localScale; },
                              [&transform](Vector2 v) { transform.localScale = v; }, duration, strength,
                              vibrato, randomness, fadeOut);
    // Shake is given neither object nor target, so both are attached here; without this, Kill
    // would not find the tween by its transform.
    return SceneTweens::Bind(tween, transform.Object().Liveness(), &transform);
}

int RectTransformTweens::Kill(TweenManager& tweens, RectTransform& transform, bool complete) {
    return tweens.Kill(&transform, complete);
}

} // namespace Platform
