#pragma once
// The container binding of the new-inventions feed.
#include "Platform/Di/DiContainer.h"

void BindLastInventedElements(Platform::DiContainer& container);
