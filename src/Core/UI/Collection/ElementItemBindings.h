#pragma once
// The container bindings of the element details card, its category views and the rating popup.
#include "Platform/Di/DiContainer.h"

void BindElementItemPopups(Platform::DiContainer& container);
