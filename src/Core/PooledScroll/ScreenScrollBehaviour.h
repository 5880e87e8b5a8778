#pragma once
// The scroll behaviour that shows exactly one item at a time over the whole scroll area and changes
// to another through the optional animation callbacks on its node.
//
// A change raises ScrollStarted with the shown index, binds the new item behind the shown one, plays
// the move, swaps the two, then raises ScrollRangeChanged and ScrollEnded with the new index. A change
// outside the list only plays the refusal. A move that fails or is cancelled leaves the old item
// shown and gives the new one back to the pool.
#include <memory>
#include <vector>

#include "Core/PooledScroll/IScrollCallbacks.h"
#include "Core/PooledScroll/NullScrollCallbacks.h"
#include "Core/PooledScroll/ObjectHolder.h"
#include "Core/PooledScroll/ScrollBehaviour.h"
#include "Core/PooledScroll/SiblingInterface.h"
#include "Core/Pooling/IPoolListener.h"
#include "Core/Pooling/ObjectPool.h"

class ScreenScrollBehaviour : public ScrollBehaviour, public IPoolListener<ObjectHolder> {
public:
    static constexpr const char* ContainerName = "ScreensContainer";

    int ActiveObjects() const override { return 1; }
    // Binds the view pool and shows the item at startIndex.
    void Initialize(int count, std::shared_ptr<IScrollObjectPool> scrollObjectPool, int startIndex) override;
    void Dispose() override;
    Platform::Task<> Show(Platform::CancellationToken token) override;
    Platform::Task<> ScrollNext(Platform::CancellationToken token) override;
    Platform::Task<> ScrollBack(Platform::CancellationToken token) override;
    // Always moves through the scroll callbacks: `immediately` is ignored.
    Platform::Task<> ScrollTo(int index, bool immediately, Platform::CancellationToken token) override;
    int CurrentStartIndex() const override { return _activeHolder ? _activeHolder->Index : 0; }
    int CurrentEndIndex() const override { return CurrentStartIndex(); }

    ObjectHolder* OnCreate() override;
    void OnGet(ObjectHolder& holder) override;
    void OnRelease(ObjectHolder& holder) override;
    void OnDispose(ObjectHolder& holder) override;

    Platform::RectTransform* ContentContainer() const {
        return _contentContainer ? &_contentContainer->Transform() : nullptr;
    }

private:
    Platform::Task<> ChangeTo(int index, Platform::CancellationToken token);
    static IScrollableObject* AsScrollable(const ObjectHolder& holder);
    ObjectHolder* HolderFor(int index);
    IScrollCallbacks& Callbacks() const { return *_scrollCallbacks.Get(); }

    SiblingInterface<IScrollCallbacks> _scrollCallbacks{&NullScrollCallbacks::Instance()};
    std::shared_ptr<IScrollObjectPool> _objectPool;
    std::unique_ptr<ObjectPool<ObjectHolder>> _holderPool;
    std::vector<std::unique_ptr<ObjectHolder>> _holders; // every holder made, parked or not
    ObjectHolder* _activeHolder = nullptr;
    Platform::ObjectRef<Platform::SceneObject> _contentContainer;
    int _maxObjectsCount = 0;
};
