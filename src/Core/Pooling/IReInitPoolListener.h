#pragma once
// A pool listener that can also bind a pooled object to the item at an index.
#include "Core/Pooling/IPoolListener.h"

template <class TPoolingObject> class IReInitPoolListener : public IPoolListener<TPoolingObject> {
public:
    virtual void OnReInitialize(int index, TPoolingObject& poolingObject) = 0;
};
