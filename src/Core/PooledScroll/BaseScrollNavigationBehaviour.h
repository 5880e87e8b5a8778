#pragma once
// Base of the navigation components; a step to an index completes at once unless overridden.
#include "Core/PooledScroll/IScrollNavigation.h"
#include "Platform/Scene/Component.h"

class BaseScrollNavigationBehaviour : public Platform::Component, public IScrollNavigation {
public:
    Platform::Task<> To(int /*index*/, Platform::CancellationToken /*token*/) override {
        return Platform::CompletedTask();
    }
};
