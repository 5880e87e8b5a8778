/*
 * Pointer events set three flags, and CurrentState reduces these and interactability to one state,
 * whose colour ApplyTransition puts on the target graphic. Events retint at once; Update repeats
 * it, which catches changes no event reports, such as the interactable flag.
 */
#include "Platform/UI/Selectable.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/InputEvent.h"
#include "Platform/UI/UIContext.h"

namespace Platform {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(Object());
}

// The order decides: disabled hides a held press, and a press hides the hover. Held but dragged
// off, the widget reads Normal.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    if (_hovering) return State::Highlighted;
    return State::Normal;
}

// A press also counts as being inside, so IsPressed holds even without an enter before it.
void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    _pointerInside = true;
    ApplyTransition();
}

// Released even while not interactable, or a widget disabled during a press would stay held.
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData& eventData) {
    _pointerInside = true;
    _hovering = eventData.pointerId == InputEvent::MousePointerId;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    _hovering = false;
    ApplyTransition();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
    ApplyTransition();
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
    ApplyTransition();
}

void Selectable::Update(float) {
    ApplyTransition();
}

// Cleared so that no press or hover carries over into the next enable.
void Selectable::OnDisable() {
    _pointerDown = _pointerInside = _hovering = false;
    ApplyTransition();
}

UIContext* Selectable::Context() const {
    return UIContext::Of(Object());
}

void Selectable::ApplyTransition() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic || transition != Transition::ColorTint) return;
    switch (CurrentState()) {
    case State::Normal:
        graphic->SetTint(colors.normalColor);
        break;
    case State::Highlighted:
        graphic->SetTint(colors.highlightedColor);
        break;
    case State::Pressed:
        graphic->SetTint(colors.pressedColor);
        break;
    case State::Disabled:
        graphic->SetTint(colors.disabledColor);
        break;
    }
}

} // namespace Platform
