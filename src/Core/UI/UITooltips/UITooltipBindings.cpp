/*
 * Registers one factory for each tooltip kind, each with its own template. Binding creates no
 * tooltip; that happens in the factory's Create, so the shared tooltip container must still exist
 * then, not just here.
 */
#include "Core/UI/UITooltips/UITooltipBindings.h"

#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/UITooltips/ElementButtonTooltip.h"
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"
#include "Core/UI/UITooltips/FixedGroupElementTooltip.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

using namespace Platform;

// A kind bound here needs a Factory alias and a MakeTemplate of its own.
void BindUITooltips(DiContainer& container, const ObjectRef<SceneObject>& tooltipContainer) {
    UITooltipFactory<ElementButtonTooltip>::Bind(container, ElementButtonTooltip::MakeTemplate(),
                                                 tooltipContainer);
    UITooltipFactory<FixedElementButtonTooltip>::Bind(container, FixedElementButtonTooltip::MakeTemplate(),
                                                      tooltipContainer);
    UITooltipFactory<FixedGroupElementTooltip>::Bind(container, FixedGroupElementTooltip::MakeTemplate(),
                                                     tooltipContainer);
    UITooltipFactory<FixedGroupTooltip>::Bind(container, FixedGroupTooltip::MakeTemplate(), tooltipContainer);
}
