#include "Core/UI/FixedElements/FixedElementsTooltips.h"

#include "Platform/Log/Log.h"

using namespace Platform;

void ShowFixedElementTooltip(DiContainer&, FixedElementSlot&) {
    Log::Info("The pinned element tooltip is not built yet");
}

void ShowFixedGroupTooltip(DiContainer&, FixedElementSlot&) {
    Log::Info("The pinned group tooltip is not built yet");
}

void ShowGroupElementTooltip(DiContainer&, ElementButton&, std::function<void()>) {
    Log::Info("The group element tooltip is not built yet");
}
