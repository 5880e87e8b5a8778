/*
 * Turns a pointer click into onClick, unless the button isn't interactable.
 */
#include "Platform/UI/Button.h"

namespace Platform {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace Platform
