/*
 * Creates a tooltip through its factory and starts it without waiting for the end. A factory that
 * is not bound, or a slot without the matching tile or group, means that nothing is shown.
 */
#include "Core/UI/FixedElements/FixedElementsTooltips.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"
#include "Core/UI/UITooltips/FixedGroupElementTooltip.h"
#include "Platform/Di/DiContainer.h"

using namespace Platform;

void ShowFixedElementTooltip(DiContainer& container, FixedElementSlot& slot) {
    auto factory = container.TryResolve<FixedElementButtonTooltip::Factory>();
    ElementButton* tile = slot.ElementButton();
    if (!factory || !tile) return;
    // The tooltip can outlast the slot, so the remove callback holds a checked reference and looks
    // up RemoveElementAction only when it runs.
    ObjectRef<FixedElementSlot> target = &slot;
    factory->Create()
        ->Show(tile->Transform(), slot.Index(),
               [target] {
                   if (FixedElementSlot* s = target.Get(); s && s->RemoveElementAction)
                       s->RemoveElementAction();
               })
        .Forget();
}

void ShowFixedGroupTooltip(DiContainer& container, FixedElementSlot& slot) {
    FixedGroupView* group = slot.FixedGroupView();
    if (!group) return;
    if (auto factory = container.TryResolve<FixedGroupTooltip::Factory>())
        factory->Create()->Show(*group).Forget();
}

void ShowGroupElementTooltip(DiContainer& container, ElementButton& tile,
                             std::function<void()> removeAction) {
    // The remove action is handed over to the tooltip; with no factory bound it is dropped without
    // being called.
    if (auto factory = container.TryResolve<FixedGroupElementTooltip::Factory>())
        factory->Create()->Show(tile, std::move(removeAction)).Forget();
}
