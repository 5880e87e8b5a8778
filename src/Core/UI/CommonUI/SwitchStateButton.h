#pragma once
// A switch button that shows one of two child objects and stays tappable in both states.
#include "Core/UI/CommonUI/SwitchButton.h"
#include "Platform/Scene/SceneObject.h"

class SwitchStateButton : public SwitchButton {
public:
    Platform::ObjectRef<Platform::SceneObject> activeState;
    Platform::ObjectRef<Platform::SceneObject> inactiveState;

    void Switch(bool isActive) override;
};
