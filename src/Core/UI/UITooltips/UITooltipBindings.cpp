#include "Core/UI/UITooltips/UITooltipBindings.h"

#include "Core/UI/UITooltips/ElementButtonTooltip.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"

using namespace Platform;

void BindUITooltips(DiContainer& container, const ObjectRef<SceneObject>& tooltipContainer) {
    UITooltipFactory<ElementButtonTooltip>::Bind(container, ElementButtonTooltip::MakeTemplate(),
                                                 tooltipContainer);
}
