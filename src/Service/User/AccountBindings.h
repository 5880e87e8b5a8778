#pragma once
// The container bindings of the player account: the account service, display settings and revenue
// reporting. Its two popups are bound by BindAccountPopups (Core/UI/Registration).
#include <functional>

#include "Platform/Di/DiContainer.h"

// `quit` ends the application (deleting the account does).
void BindAccount(Platform::DiContainer& container, std::function<void()> quit);
