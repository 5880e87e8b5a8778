#pragma once
// Tweens of UI widgets: a canvas group's alpha, a graphic's colour or its alpha alone, an image's
// fill amount.
//
// Each is targeted at the component, so TweenManager::Kill(&component) stops them, and is killed
// when the component (or its object) is destroyed.
#include "Platform/Math/Vector2.h"
#include "Platform/Tween/Tween.h"

namespace Platform {

class CanvasGroup;
class Graphic;
class Image;
class TweenManager;

class UITweens {
public:
    static Tween Fade(TweenManager& tweens, CanvasGroup& group, float end, float duration);
    // With the tweens of the group's scene; throws std::runtime_error when it has none.
    static Tween Fade(CanvasGroup& group, float end, float duration);
    // The colour's alpha only; red, green and blue are left to others.
    static Tween Fade(TweenManager& tweens, Graphic& graphic, float end, float duration);
    static Tween ColorTo(TweenManager& tweens, Graphic& graphic, Color end, float duration);
    static Tween FillAmount(TweenManager& tweens, Image& image, float end, float duration);
    // Kills the component's tweens; returns how many.
    static int Kill(TweenManager& tweens, const void* component, bool complete = false);
};

} // namespace Platform
