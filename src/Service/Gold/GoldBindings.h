#pragma once
// The container binding of the gold mirror, bound under its own class.
#include "Platform/Di/DiContainer.h"

void BindGold(Platform::DiContainer& container);
