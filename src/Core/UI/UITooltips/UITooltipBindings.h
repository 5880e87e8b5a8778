#pragma once
// The element tooltips' factories, each making its tooltips under `tooltipContainer`.
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class DiContainer;
class SceneObject;
} // namespace Platform

void BindUITooltips(Platform::DiContainer& container,
                    const Platform::ObjectRef<Platform::SceneObject>& tooltipContainer);
