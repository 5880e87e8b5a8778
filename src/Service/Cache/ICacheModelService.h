#pragma once
// One value kept as JSON in the preferences store.
#include "Platform/Tasks/Task.h"

template <class T> class ICacheModelService {
public:
    virtual ~ICacheModelService() = default;
    virtual Platform::Task<> Init() = 0;
    virtual void Clear() = 0;
    virtual void Set(T item) = 0;
    virtual const T& Get() const = 0;
};
