#pragma once
// The container bindings of element tiles: the look asset, the tile factory and the tile pool.
#include "Platform/Di/DiContainer.h"

void BindElementButtons(Platform::DiContainer& container);
