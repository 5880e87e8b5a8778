#pragma once
// Base of the mover components that snapping and navigation set on their template.
#include "Core/PooledScroll/IScrollMover.h"
#include "Platform/Scene/Component.h"

class BaseScrollMoverBehaviour : public Platform::Component, public IScrollMover {};
