#pragma once
// An item view that can play named animations for the one-screen scroll's callbacks.
#include <string>

#include "Core/Pooling/IPoolingGameObject.h"
#include "Platform/Tasks/Tasks.h"

class IScrollableObject : public virtual IPoolingGameObject {
public:
    virtual Platform::Task<> Play(std::string key, Platform::CancellationToken token) = 0;
};
