#pragma once
// The container bindings of the popup hub (a component on its own scene object) and of the offline
// popup; every other popup is bound by its own area with BindPopup.
#include "Platform/Di/DiContainer.h"

void BindPopups(Platform::DiContainer& container, Platform::Scene& scene);
