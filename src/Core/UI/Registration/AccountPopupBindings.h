#pragma once
// The container bindings of the account's two popups: registration and the privacy acceptance.
#include "Platform/Di/DiContainer.h"

struct DeploymentSettings;

void BindAccountPopups(Platform::DiContainer& container, const DeploymentSettings& settings);
