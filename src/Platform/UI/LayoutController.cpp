#include "Platform/UI/LayoutController.h"

#include "Platform/Scene/Scene.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

void LayoutController::SetDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void LayoutController::OnEnable() {
    LayoutRebuilder::Of(Object().GetScene()).Watch(*this);
    SetDirty();
}

void LayoutController::OnDisable() {
    LayoutRebuilder::Of(Object().GetScene()).Unwatch(*this);
    // The layout around it (a parent group) may now size this object differently.
    SetDirty();
}

} // namespace Platform
