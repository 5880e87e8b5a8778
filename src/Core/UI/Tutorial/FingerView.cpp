/*
 * Assembles the pointer's object tree and drives its two endless tweens. MakeTemplate stores the
 * hand and the ripple in references that RunClickAnimation and Dispose read back, and both check
 * them before use. The tweens live in the manager found through the finger's own object, so
 * Dispose has to look that up while the object still exists. Without a manager the finger stands
 * still.
 */
#include "Core/UI/Tutorial/FingerView.h"

#include <cmath>

#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UiSprites.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void FingerView::RunClickAnimation(CancellationToken cancellationToken) {
    TweenManager* tweens = SceneTweens::Find(Object());
    if (!tweens) return;
    if (Image* circle = circleImage.Get()) {
        // The template leaves the circle at full size, so it is zeroed here to give the tween
        // something to grow from.
        circle->Transform().localScale = {0, 0};
        RectTransformTweens::Scale(*tweens, circle->Transform(), 1, RippleDuration)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Restart)
            .SetLink(cancellationToken);
    }
    // A flat hand turned about the screen's horizontal axis: its height shrinks by the cosine.
    if (Text* hand = fingerImage.Get()) {
        // cos(45°) is about 0.71, so the hand squashes to 71% of its height in 0.5 s and takes
        // another 0.5 s to return: one full tilt per 1 s ripple.
        const float tilted = std::cos(TiltDegrees * 3.14159265f / 180.f);
        RectTransformTweens::Scale(*tweens, hand->Transform(), Vector2{1, tilted}, TiltDuration)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo)
            .SetLink(cancellationToken);
    }
}

void FingerView::Dispose() {
    // The loops have no end of their own, so they are killed before the transforms they write to
    // are destroyed.
    if (TweenManager* tweens = SceneTweens::Find(Object())) {
        RectTransformTweens::Kill(*tweens, Transform());
        if (fingerImage) RectTransformTweens::Kill(*tweens, fingerImage->Transform());
        if (circleImage) RectTransformTweens::Kill(*tweens, circleImage->Transform());
    }
    Object().Destroy();
}

Template FingerView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "FingerView");
        auto& t = root.Transform();
        t.anchorMin = t.anchorMax = {0.5f, 0};
        t.sizeDelta = {160, 160};
        auto& finger = root.AddComponent<FingerView>();
        // The walkthrough places the finger 450 units under the tile it points at: the hand reaches
        // up from there, its fingertip under the tile's middle.
        auto& ripple = TemplateKit::Anchored(root, "Circle", {0.5f, 0.5f}, {0, 400}, {160, 160});
        auto& circle = TemplateKit::Fill(ripple, Color::White().WithAlpha(0.6f));
        circle.sprite = UiSprites::Of(root).glow;
        // The ripple lies over the tile, so it must not catch the tap meant for it; the same goes
        // for the hand below.
        circle.raycastTarget = false;
        finger.circleImage = &circle;
        auto& handObject = TemplateKit::Anchored(root, "Finger", {0.5f, 0.5f}, {16, 250}, {200, 240});
        // With the pivot on the bottom edge, the tilt's vertical scaling keeps the base in place
        // and moves only the fingertip.
        handObject.Transform().pivot = {0.5f, 0};
        auto& hand = TemplateKit::Label(handObject, "\u261D", 150, Color::White());
        hand.verticalOverflow = VerticalWrapMode::Overflow;
        hand.horizontalOverflow = HorizontalWrapMode::Overflow;
        hand.raycastTarget = false;
        finger.fingerImage = &hand;
        return &root;
    };
}
