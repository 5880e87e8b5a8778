#pragma once
// The container bindings of the popup hub (a component on its own scene object) and the popup
// factories it opens from.
#include "Platform/Di/DiContainer.h"

void BindPopups(Platform::DiContainer& container, Platform::Scene& scene);
