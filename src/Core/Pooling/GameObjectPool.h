#pragma once
// A pool of UI objects that parks released objects, hidden, under a container node of its own and
// hands them out again under a content node.
#include <string>

#include "Core/Pooling/IPoolingGameObject.h"
#include "Core/Pooling/ObjectPool.h"
#include "Core/Pooling/PooledTypeName.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"

template <class TPoolingObject> class GameObjectPool : public ObjectPool<TPoolingObject> {
    static_assert(std::is_base_of_v<IPoolingGameObject, TPoolingObject>);
    using Base = ObjectPool<TPoolingObject>;

public:
    static constexpr const char* PoolContainerName = "PoolContainer";

    // contentContainer may be null: objects are then handed out where they were parked.
    GameObjectPool(IPoolListener<TPoolingObject>& listener, Platform::RectTransform& poolContainer,
                   Platform::RectTransform* contentContainer)
        : Base(listener), _poolContainer(&CreatePoolContainer(poolContainer, PoolContainerName).Object()),
          _contentContainer(contentContainer ? &contentContainer->Object() : nullptr) {}

    // A hidden node under parent named after the pooled type, ":" and the container name.
    static Platform::RectTransform& CreatePoolContainer(Platform::RectTransform& parent,
                                                        const std::string& containerName) {
        auto& node = parent.Object().GetScene().CreateObject(
            PooledTypeName<TPoolingObject>() + ":" + containerName, &parent);
        node.SetActive(false);
        return node.Transform();
    }

    void Dispose() override {
        Base::Dispose();
        if (_poolContainer) _poolContainer->Destroy();
    }

    TPoolingObject* Get() override {
        auto* poolingObject = Base::Get();
        if (!poolingObject || !_contentContainer) return poolingObject;
        poolingObject->Transform().SetParent(&_contentContainer->Transform());
        poolingObject->Transform().Object().SetActive(true);
        return poolingObject;
    }

    void Release(TPoolingObject& poolingObject) override {
        if (Base::RefuseParked(poolingObject)) return;
        poolingObject.Transform().Object().SetActive(false);
        if (_poolContainer) poolingObject.Transform().SetParent(&_poolContainer->Transform());
        Base::Release(poolingObject);
    }

    Platform::SceneObject* PoolContainer() const { return _poolContainer.Get(); }

private:
    Platform::ObjectRef<Platform::SceneObject> _poolContainer;
    Platform::ObjectRef<Platform::SceneObject> _contentContainer;
};
