#pragma once
// A scroll that a snapping component may drive.
#include "Core/PooledScroll/IFunctionalityScrollBehaviour.h"

class ISnappingScroll : public virtual IFunctionalityScrollBehaviour {};
