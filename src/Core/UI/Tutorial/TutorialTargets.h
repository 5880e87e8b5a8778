#pragma once
// What the walkthrough's steps share: finding a target, lifting it above the dimming and putting it
// back, pointing at it, and waiting for a tap. A target that is not there is an ordinary error.
#include <stdexcept>
#include <string>

#include "Core/UI/Tutorial/ArrowView.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Button;
class RectTransform;
} // namespace Platform

class TutorialContentView;

namespace TutorialTargets {

// The first active T at or under `root`, or null.
template <class T> T* FindActive(Platform::RectTransform* root) {
    if (!root || !root->Object().activeInHierarchy()) return nullptr;
    if (auto* own = root->Object().GetComponent<T>()) return own;
    return root->Object().GetComponentInChildren<T>();
}

// The target itself; throws std::runtime_error naming what is missing when it is null.
template <class T> T& Require(T* target, const std::string& what) {
    if (!target) throw std::runtime_error("The walkthrough found no " + what);
    return *target;
}

// A target moved under another transform, keeping its place on screen, until it is put back under
// the parent it had, at the place among its siblings it had.
class Lift {
public:
    Lift() = default;
    Lift(Platform::RectTransform& target, Platform::RectTransform& into);

    // Under its former parent again, where it was among its siblings. Once only; nothing when the
    // target or that parent is gone.
    void PutBack();
    Platform::RectTransform* Parent() const;

private:
    Platform::ObjectRef<Platform::SceneObject> _target;
    Platform::ObjectRef<Platform::SceneObject> _parent;
    int _index = 0;
};

// An arrow under `target`: anchors and pivot at `point`, moved by `offset`, bouncing until the token
// is cancelled.
ArrowView* PointAt(const ArrowView::Factory& factory, Platform::RectTransform& target,
                   Platform::Vector2 point, Platform::Vector2 offset, Platform::CancellationToken token);
// Disposes the arrow unless it is gone already.
void Dispose(Platform::ObjectRef<ArrowView>& arrow);

// Completes at the button's next click; a cancelled token ends it with OperationCanceledException.
Platform::Task<> WaitForClick(Platform::ObjectRef<Platform::Button> button,
                              Platform::CancellationToken token);

// Moves the text box to anchored Y over 0.5 s, in-out-quadratic.
Platform::Task<> MoveBox(TutorialContentView& box, float y);

} // namespace TutorialTargets
