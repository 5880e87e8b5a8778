#pragma once
// The two faces of an on/off switch: shows the "On" face while its toggle is on and the "Off" face
// otherwise, whether the state was set by a tap or from code.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class SceneObject;
class Toggle;
} // namespace Platform

class SwitchLook : public Platform::Component {
public:
    // Set by the template.
    Platform::ObjectRef<Platform::Toggle> toggle;
    Platform::ObjectRef<Platform::SceneObject> onFace;
    Platform::ObjectRef<Platform::SceneObject> offFace;

    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void Update(float) override { Refresh(); }
};
