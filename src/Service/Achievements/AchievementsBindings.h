#pragma once
// The container binding of the achievement service.
#include "Platform/Di/DiContainer.h"

void BindAchievements(Platform::DiContainer& container);
