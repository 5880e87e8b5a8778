#pragma once
// A two-state button that its popup switches on and off (one active button per tab set).
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Button.h"

class SwitchButton : public Platform::Component {
public:
    Platform::ObjectRef<Platform::Button> button;

    virtual void Switch(bool isActive) = 0;
};
