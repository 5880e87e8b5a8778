#pragma once
// One row of a list or one-screen scroll: the item index it shows and the item view showing it.
#include "Core/Pooling/IPoolingGameObject.h"
#include "Core/Pooling/IPoolingObject.h"
#include "Platform/Scene/ObjectRef.h"

class ObjectHolder : public IPoolingObject {
public:
    int Index = 0;
    Platform::ObjectRef<IPoolingGameObject> Object;
    // The view's node; null when the view is gone.
    Platform::RectTransform* Transform() const { return Object ? &Object->Transform() : nullptr; }
};
