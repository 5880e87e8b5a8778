#pragma once
// Base of the snapping components.
#include "Core/PooledScroll/IScrollSnapping.h"
#include "Platform/Scene/Component.h"

class BaseScrollSnappingBehaviour : public Platform::Component, public IScrollSnapping {};
