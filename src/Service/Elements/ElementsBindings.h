#pragma once
// The container bindings of the element catalogue, its lists, icons, factory and tile pool.
#include "Platform/Di/DiContainer.h"

void BindElements(Platform::DiContainer& container);
