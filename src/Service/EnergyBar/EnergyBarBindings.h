#pragma once
// The container binding of the energy mirror, bound under its own class.
#include "Platform/Di/DiContainer.h"

void BindEnergyBar(Platform::DiContainer& container);
