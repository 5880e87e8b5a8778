#include "Platform/UI/LayoutElement.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (_ignoreLayout == value) return;
    _ignoreLayout = value;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int value) {
    if (_layoutPriority == value) return;
    _layoutPriority = value;
    SetDirty();
}

void LayoutElement::Change(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // An object out of the hierarchy is laid out when it comes back (its enable marks the layout).
    if (!Object().activeInHierarchy()) return;
    LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

} // namespace Platform
