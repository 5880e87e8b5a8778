#pragma once
// The container bindings of the hint tree popup: the popup's factory and ITipPopupFactory.
#include "Platform/Di/DiContainer.h"

void BindTipPopup(Platform::DiContainer& container);
