#pragma once
// The store: the store service over the app store and the backend's catalogue, and custom offers.
#include "Platform/Di/DiContainer.h"

void BindStore(Platform::DiContainer& container);
