#include "Core/UI/FixedElements/FixedElementsTooltips.h"

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"

using namespace Platform;

void ShowFixedElementTooltip(DiContainer&, FixedElementSlot&) {
    Log::Info("The pinned element tooltip is not built yet");
}

void ShowFixedGroupTooltip(DiContainer& container, FixedElementSlot& slot) {
    FixedGroupView* group = slot.FixedGroupView();
    if (!group) return;
    FixedGroupTooltip* tooltip = container.Resolve<FixedGroupTooltip::Factory>()->Create();
    tooltip->Show(*group).Forget();
}

void ShowGroupElementTooltip(DiContainer&, ElementButton&, std::function<void()>) {
    Log::Info("The group element tooltip is not built yet");
}
