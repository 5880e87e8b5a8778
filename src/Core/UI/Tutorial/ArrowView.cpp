/*
 * Shows an arrow that fades in, swings up and down and lets taps through to what lies beneath it.
 * The direction and the place are read once, when the bounce starts, so PointUp and the
 * positioning have to come before RunBounceAnimation.
 */
#include "Core/UI/Tutorial/ArrowView.h"

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

using namespace Platform;

namespace {

constexpr const char* DownGlyph = "\u25BC";
constexpr const char* UpGlyph = "\u25B2";

} // namespace

void ArrowView::Awake() {
    if (!canvasGroup) canvasGroup = Object().GetComponent<CanvasGroup>();
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    if (TweenManager* tweens = SceneTweens::Find(Object()))
        UITweens::Fade(*tweens, *canvasGroup, 1, ShowDuration);
}

void ArrowView::RunBounceAnimation(CancellationToken cancellationToken) {
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) return;
    RectTransform& t = Transform();
    // The swing starts from the current position: at y -80 the arrow moves between -80 and -30, or
    // between -80 and -130 once it points up.
    const float bounce = _up ? -BounceHeight : BounceHeight;
    RectTransformTweens::AnchorPosY(*tweens, t, t.anchoredPosition.y + bounce, BounceDuration)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(cancellationToken);
}

void ArrowView::PointUp() {
    _up = true;
    if (Text* text = glyph.Get()) text->text = UpGlyph;
}

void ArrowView::Dispose() {
    // The bounce loops without end, so it is killed before the object it moves is destroyed.
    if (TweenManager* tweens = SceneTweens::Find(Object())) RectTransformTweens::Kill(*tweens, Transform());
    Object().Destroy();
}

Template ArrowView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ArrowView");
        root.Transform().sizeDelta = {120, 120};
        // Added before ArrowView, so that Awake can find it on the object even while the field is
        // still unset.
        root.AddComponent<CanvasGroup>().blocksRaycasts = false;
        auto& arrow = root.AddComponent<ArrowView>();
        auto& glyph = TemplateKit::Label(TemplateKit::Stretched(root, "Arrow"), DownGlyph, 96, Theme::Accent);
        glyph.raycastTarget = false;
        arrow.glyph = &glyph;
        arrow.canvasGroup = root.GetComponent<CanvasGroup>();
        return &root;
    };
}
