#pragma once
// The container bindings of the toast notifications: the service with the templates of its toasts.
#include "Platform/Di/DiContainer.h"

void BindNotifications(Platform::DiContainer& container);
