#pragma once
// The container bindings of the sound service: a component on its own scene object, made with the
// preferences and audio output it needs and the sound table loaded.
#include "Platform/Di/DiContainer.h"

void BindSound(Platform::DiContainer& container, Platform::Scene& scene);
