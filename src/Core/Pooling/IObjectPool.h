#pragma once
// Hands out objects and takes them back; Dispose drops what is parked.

template <class TPoolingObject> class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual void Dispose() = 0;
    virtual TPoolingObject* Get() = 0;
    virtual void Release(TPoolingObject& poolingObject) = 0;
};
