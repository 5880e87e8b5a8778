#pragma once
// The container bindings of the element catalogue, its lists, icons and factory.
#include "Platform/Di/DiContainer.h"

void BindElements(Platform::DiContainer& container);
