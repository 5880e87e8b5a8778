#pragma once
// The pool of a data provider's item views, seen by the scroll behaviours as an IScrollObjectPool.
// Released views are parked, hidden, under a container node; handed-out views are placed by the scroll.
#include <string>
#include <typeinfo>

#include "Core/Pooling/IReInitPoolListener.h"
#include "Core/Pooling/IScrollObjectPool.h"
#include "Core/Pooling/ObjectPool.h"
#include "Core/Pooling/PooledTypeName.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

template <class TPoolingObject> class ScrollObjectPool : public IScrollObjectPool {
    static_assert(std::is_base_of_v<IPoolingGameObject, TPoolingObject>);

public:
    static constexpr const char* ScrollObjectsPool = "ScrollObjectsPool";

    // Without a container the pool makes its own at the top of the scene. Either way the container is
    // made inactive, so everything parked under it is hidden.
    ScrollObjectPool(IReInitPoolListener<TPoolingObject>& listener, Platform::Scene& scene,
                     Platform::RectTransform* poolContainer = nullptr)
        : _poolContainer(poolContainer ? &poolContainer->Object()
                                       : &scene.CreateObject(std::string(ScrollObjectsPool) + ":" +
                                                             PooledTypeName<TPoolingObject>())),
          _listener(&listener), _objectPool(listener) {
        _poolContainer->SetActive(false);
    }

    // A view that is not of the pooled type is a programming error: the cast throws std::bad_cast.
    void ReInitialize(int index, IPoolingGameObject& poolingGameObject) override {
        _listener->OnReInitialize(index, dynamic_cast<TPoolingObject&>(poolingGameObject));
    }

    // Neither moves nor activates the view: the scroll behaviours place it.
    IPoolingGameObject* Get() override { return _objectPool.Get(); }

    void Release(IPoolingGameObject& poolingGameObject) override {
        auto& poolingObject = dynamic_cast<TPoolingObject&>(poolingGameObject);
        if (_objectPool.RefuseParked(poolingObject)) return;
        poolingObject.Transform().Object().SetActive(false);
        if (_poolContainer) poolingObject.Transform().SetParent(&_poolContainer->Transform());
        _objectPool.Release(poolingObject);
    }

    void Dispose() override {
        _objectPool.Dispose();
        if (_poolContainer) _poolContainer->Destroy();
    }

    Platform::SceneObject* PoolContainer() const { return _poolContainer.Get(); }
    std::size_t ParkedCount() const { return _objectPool.ParkedCount(); }

private:
    Platform::ObjectRef<Platform::SceneObject> _poolContainer;
    IReInitPoolListener<TPoolingObject>* _listener;
    ObjectPool<TPoolingObject> _objectPool;
};
