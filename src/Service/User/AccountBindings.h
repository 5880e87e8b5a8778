#pragma once
// The container bindings of the player account: the account service, display settings, revenue
// reporting and the registration and privacy popups.
#include <functional>

#include "Platform/Di/DiContainer.h"

struct DeploymentSettings;

// `quit` ends the application (deleting the account does).
void BindAccount(Platform::DiContainer& container, const DeploymentSettings& settings,
                 std::function<void()> quit);
