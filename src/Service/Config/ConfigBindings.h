#pragma once
// The container bindings of the configuration: the remote configuration (with the deployment
// settings' defaults), the common configuration and the Firebase service they stand on.
#include "Platform/Di/DiContainer.h"
#include "Service/Config/DeploymentSettings.h"

void BindConfig(Platform::DiContainer& container, const DeploymentSettings& settings);
