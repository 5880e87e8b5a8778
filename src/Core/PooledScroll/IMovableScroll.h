#pragma once
// A scroll whose position a mover may set.
#include "Core/PooledScroll/IFunctionalityScrollBehaviour.h"

class IMovableScroll : public virtual IFunctionalityScrollBehaviour {
public:
    virtual void UpdateAxisPosition(float point) = 0;
};
