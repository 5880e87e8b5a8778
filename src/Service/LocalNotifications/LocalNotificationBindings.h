#pragma once
// The container bindings of the local notifications.
#include "Platform/Di/DiContainer.h"

void BindLocalNotifications(Platform::DiContainer& container);
