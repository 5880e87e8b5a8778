#pragma once
// A pooled UI object: pools park it and hand it out by moving its node around the hierarchy.
#include "Core/Pooling/IPoolingObject.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/RectTransform.h"

class IPoolingGameObject : public virtual IPoolingObject {
public:
    virtual Platform::RectTransform& Transform() const = 0;
    // The scene owns the object; pools and holders keep references that read as none once it is gone.
    virtual const Platform::LivenessToken& Liveness() const = 0;
};
