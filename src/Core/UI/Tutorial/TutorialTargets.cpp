/*
 * Moves a walkthrough target to another parent and back, hangs a bouncing arrow on it, and turns a
 * button click or a text box move into a task to await. Lift and Dispose look their objects up
 * again through references, so ones destroyed meanwhile are passed over. An arrow is placed before
 * its bounce starts, because its position decides which way it points.
 */
#include "Core/UI/Tutorial/TutorialTargets.h"

#include "Core/UI/Tutorial/TutorialContentView.h"

#include <cmath>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"

using namespace Platform;

namespace TutorialTargets {

Lift::Lift(RectTransform& target, RectTransform& into)
    : _target(&target.Object()), _index(target.GetSiblingIndex()) {
    // The index was read in the initialiser list, while the target still had its old siblings. A
    // target without a parent leaves _parent null, and PutBack then does nothing.
    if (RectTransform* parent = target.Parent()) _parent = &parent->Object();
    target.SetParent(&into, true);
}

void Lift::PutBack() {
    SceneObject* target = _target.Get();
    SceneObject* parent = _parent.Get();
    // Cleared before the check, so a second call returns at once even when the first found the
    // parent gone.
    _target = nullptr;
    if (!target || !parent) return;
    target->Transform().SetParent(&parent->Transform(), true);
    target->Transform().SetSiblingIndex(_index);
}

RectTransform* Lift::Parent() const {
    SceneObject* parent = _parent.Get();
    return parent ? &parent->Transform() : nullptr;
}

namespace {

// An arrow whose bounce would leave the screen at the top points up from under its target instead.
void KeepOnScreen(ArrowView& arrow, Vector2 point, Vector2 offset) {
    const SceneObject* top = &arrow.Object();
    while (top->Parent())
        top = top->Parent();
    RectTransform& t = arrow.Transform();
    const float bounce = ArrowView::BounceHeight * std::fabs(t.LocalToWorld().d);
    if (t.WorldRect().yMax() + bounce <= top->Transform().WorldRect().yMax()) return;
    // Mirrors the placing vertically: point {0.5, 1} with offset {0, 10} becomes {0.5, 0} with {0,
    // -10}.
    t.anchorMin = t.anchorMax = t.pivot = {point.x, 1 - point.y};
    t.anchoredPosition = {offset.x, -offset.y};
    arrow.PointUp();
}

} // namespace

ArrowView* PointAt(const ArrowView::Factory& factory, RectTransform& target, Vector2 point, Vector2 offset,
                   CancellationToken token) {
    ArrowView* arrow = factory.Create(&target);
    RectTransform& t = arrow->Transform();
    t.anchorMin = t.anchorMax = t.pivot = point;
    t.anchoredPosition = offset;
    KeepOnScreen(*arrow, point, offset);
    arrow->RunBounceAnimation(std::move(token));
    return arrow;
}

void Dispose(ObjectRef<ArrowView>& arrow) {
    if (ArrowView* view = arrow.Get()) view->Dispose();
    arrow = nullptr;
}

Task<> WaitForClick(ObjectRef<Button> button, CancellationToken token) {
    if (!button) throw std::runtime_error("The walkthrough's button is gone");
    CompletionSource<> clicked;
    Subscription subscription = button->onClick.AddListener([clicked]() mutable { clicked.TrySetResult(); });
    CancellationRegistration registration = token.Register([clicked]() mutable { clicked.TrySetCanceled(); });
    // A token cancelled before the call ends the task here instead of waiting for a click.
    token.ThrowIfCancellationRequested();
    co_await clicked;
}

Task<> MoveBox(TutorialContentView& box, float y) {
    TweenManager& tweens = SceneTweens::Require(box.Object());
    Tween move = RectTransformTweens::AnchorPosY(tweens, box.Transform(), y, 0.5f);
    move.SetEase(Ease::InOutQuad);
    co_await move.AwaitCompletion();
}

} // namespace TutorialTargets
