#pragma once
// The installer of the tooltips: their factories, each making its tooltips under `container`.
#include "Core/UI/UITooltips/UITooltipBindings.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneObject.h"

class UITooltipInstaller {
public:
    // Set on the scene: the object the tooltips are made under.
    Platform::ObjectRef<Platform::SceneObject> container;

    void InstallBindings(Platform::DiContainer& diContainer) { BindUITooltips(diContainer, container); }
};
