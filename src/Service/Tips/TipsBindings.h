#pragma once
// The container binding of the hint service, bound under its own class and ITipService.
#include "Platform/Di/DiContainer.h"

void BindTips(Platform::DiContainer& container);
