#pragma once
// The container bindings of combining: the combination service and the combination history.
#include "Platform/Di/DiContainer.h"

void BindCombinations(Platform::DiContainer& container);
