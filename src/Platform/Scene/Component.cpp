/*
 * Holds the enabled flag and lets the owning object act on its changes.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Scene/SceneObject.h"

namespace Platform {

RectTransform& Component::Transform() const {
    return _object->Transform();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _object && _object->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // With no active object only the flag changes, leaving neither ActivateComponent nor
    // DeactivateComponent called.
    if (!_object || !_object->activeInHierarchy()) return;
    if (value)
        _object->ActivateComponent(*this);
    else
        _object->DeactivateComponent(*this);
}

} // namespace Platform
