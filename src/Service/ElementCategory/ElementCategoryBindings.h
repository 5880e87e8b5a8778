#pragma once
// The container bindings of the element categories.
#include "Platform/Di/DiContainer.h"

void BindElementCategories(Platform::DiContainer& container);
