#pragma once
// Told by a pool at each step of a pooled object's life: made, taken again, given back, dropped.

template <class TPoolingObject> class IPoolListener {
public:
    virtual ~IPoolListener() = default;
    virtual TPoolingObject* OnCreate() = 0;
    virtual void OnGet(TPoolingObject& poolingObject) = 0;
    virtual void OnRelease(TPoolingObject& poolingObject) = 0;
    virtual void OnDispose(TPoolingObject& poolingObject) = 0;
};
