#pragma once
// A pool that can also ask its listener to bind an object to the item at an index.
#include "Core/Pooling/IObjectPool.h"

template <class TPoolingObject> class IReInitObjectPool : public IObjectPool<TPoolingObject> {
public:
    virtual void ReInitialize(int index, TPoolingObject& poolingObject) = 0;
};
