/*
 * Swaps an element's icon, storing it before the event so that handlers already see the new one.
 */
#include "Service/Elements/Element.h"

void Element::SetIcon(std::shared_ptr<Platform::Sprite> icon) {
    if (!icon) return;
    _icon = std::move(icon);
    OnIconChanged.Invoke();
}
