/*
 * Each tween function wraps one field of a UI component in a getter and a setter and hands both to
 * SceneTweens::To. The lambdas hold the component by reference, so they may run only while it is
 * alive. The component's address is passed along as the target, and Kill finds the tweens by that
 * address.
 */
#include "Platform/Tween/UITweens.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"

namespace Platform {

Tween UITweens::Fade(TweenManager& tweens, CanvasGroup& group, float end, float duration) {
    return SceneTweens::To<float>(
        tweens, group, &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, end,
        duration);
}

Tween UITweens::Fade(CanvasGroup& group, float end, float duration) {
    return Fade(SceneTweens::Require(group.Object()), group, end, duration);
}

// Writes color.a alone, whereas ColorTo writes the whole colour, so running both on one graphic
// makes them compete for the alpha.
Tween UITweens::Fade(TweenManager& tweens, Graphic& graphic, float end, float duration) {
    return SceneTweens::To<float>(
        tweens, graphic, &graphic, [&graphic] { return graphic.color.a; },
        [&graphic](float a) { graphic.color.a = a; }, end, duration);
}

Tween UITweens::ColorTo(TweenManager& tweens, Graphic& graphic, Color end, float duration) {
    return SceneTweens::To<Color>(
        tweens, graphic, &graphic, [&graphic] { return graphic.color; },
        [&graphic](Color c) { graphic.color = c; }, end, duration);
}

Tween UITweens::FillAmount(TweenManager& tweens, Image& image, float end, float duration) {
    return SceneTweens::To<float>(
        tweens, image, &image, [&image] { return image.fillAmount; },
        [&image](float f) { image.fillAmount = f; }, end, duration);
}

// The pointer is untyped: pass the component's own address, not that of its object.
int UITweens::Kill(TweenManager& tweens, const void* component, bool complete) {
    return tweens.Kill(component, complete);
}

} // namespace Platform
