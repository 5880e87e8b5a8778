#pragma once
// The second variant of the data provider: the window, binding and pool hooks of DataProvider, a
// larger default buffer, and no content calculation, so it only suits scrolls that lay out their
// content by themselves (a grid scroll needs DataProvider).
#include <functional>
#include <memory>
#include <vector>

#include "Core/PooledData/ItemView.h"
#include "Core/PooledData/PooledData.h"
#include "Core/PooledData/PooledDataCache.h"
#include "Core/PooledData/PooledDataWindow.h"
#include "Core/PooledScroll/ScrollBehaviour.h"
#include "Core/Pooling/IReInitPoolListener.h"
#include "Core/Pooling/ScrollObjectPool.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"

template <class TItem>
class GridDataProvider : public Platform::Component, public IReInitPoolListener<ItemView<TItem>> {
public:
    using Predicate = std::function<bool(const TItem&)>;

    Platform::ObjectRef<ScrollBehaviour> collectionScroll;
    int bufferElementsCount = 15;

    void OnReInitialize(int index, ItemView<TItem>& view) override {
        if (_isInitialLoadDone) LoadBatchIfNeeded(index);
        if (const auto* data = _elementCache.Find(index))
            view.Bind(*data);
        else
            view.BindEmpty();
    }
    ItemView<TItem>* OnCreate() override = 0;
    void OnGet(ItemView<TItem>&) override {}
    void OnRelease(ItemView<TItem>& view) override { view.Upload(); }
    void OnDispose(ItemView<TItem>& view) override { view.Dispose(); }

    void LaunchSearch(Predicate predicate) {
        _currentPredicate = std::move(predicate);
        if (_isInitialized)
            Reinitialize();
        else
            Initialize();
    }

    int ElementsCount() const { return _elementsCount; }
    const PooledDataCache<TItem>& ElementCache() const { return _elementCache; }

protected:
    virtual void Initialize() {
        auto* scroll = collectionScroll.Get();
        if (!scroll) {
            Platform::Log::Error("GridDataProvider on '{}' has no scroll to feed", Object().name());
            return;
        }
        if (_isInitialized) {
            Reinitialize();
            return;
        }
        _isInitialized = true;
        _scrollObjectPool = std::make_shared<ScrollObjectPool<ItemView<TItem>>>(*this, Object().GetScene());
        _visibleElementsCount = scroll->GetMaxVisibleObjects();
        _elementsCount = GetElementsCount(_currentPredicate);
        _isInitialLoadDone = false;
        LoadBatch(PooledDataWindow::First(_visibleElementsCount, bufferElementsCount, _elementsCount));
        scroll->Initialize(_elementsCount, _scrollObjectPool, 0);
        _isInitialLoadDone = true;
    }

    virtual void Reinitialize() {
        auto* scroll = collectionScroll.Get();
        if (!scroll || !_isInitialized) return;
        _isInitialLoadDone = false;
        _elementCache.Clear();
        _elementsCount = GetElementsCount(_currentPredicate);
        if (_elementsCount > 0)
            LoadBatch(PooledDataWindow::First(_visibleElementsCount, bufferElementsCount, _elementsCount));
        scroll->Reinitialize(_elementsCount);
        _isInitialLoadDone = true;
    }

    virtual int GetElementsCount(const Predicate& predicate) = 0;
    virtual std::vector<PooledData<TItem>> GetPooledData(int startElementIndex, int endElementIndex,
                                                         const Predicate& predicate) = 0;

    void OnDestroy() override {
        if (_scrollObjectPool) _scrollObjectPool->Dispose();
    }

private:
    void LoadBatchIfNeeded(int currentIndex) {
        const auto window =
            PooledDataWindow::AfterBinding(currentIndex, _elementCache.MinIndex(), _elementCache.MaxIndex(),
                                           bufferElementsCount, _visibleElementsCount, _elementsCount);
        if (window) LoadBatch(*window);
    }
    void LoadBatch(PooledDataWindow window) {
        _elementCache.LoadBatch(
            window, [this](int first, int last) { return GetPooledData(first, last, _currentPredicate); });
    }

    PooledDataCache<TItem> _elementCache;
    std::shared_ptr<ScrollObjectPool<ItemView<TItem>>> _scrollObjectPool;
    Predicate _currentPredicate;
    int _elementsCount = 0;
    int _visibleElementsCount = 0;
    bool _isInitialLoadDone = false;
    bool _isInitialized = false;
};
