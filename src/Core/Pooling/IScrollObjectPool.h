#pragma once
// The pool of item views as the scroll behaviours see it, whatever the item type.
#include "Core/Pooling/IPoolingGameObject.h"
#include "Core/Pooling/IReInitObjectPool.h"

class IScrollObjectPool : public IReInitObjectPool<IPoolingGameObject> {};
