#pragma once
// Base of every screen's data provider: feeds the scroll behaviour it sits beside, owns the pool of
// item views, keeps a window of loaded items around the visible range and binds recycled views by
// index whenever the scroll asks.
//
// A concrete provider supplies OnCreate (a new view, its buttons wired once), GetElementsCount and
// GetPooledData (usually forwarded to an IPooledDataProviderService; WrapElements numbers the answer).
// Initialize makes the pool and binds the scroll (once; the first LaunchSearch does it too);
// LaunchSearch and Reinitialize reload from item 0. Destroying the provider disposes its view pool.
#include <functional>
#include <memory>
#include <optional>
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
class DataProvider : public Platform::Component, public IReInitPoolListener<ItemView<TItem>> {
public:
    // An empty predicate is no filter.
    using Predicate = std::function<bool(const TItem&)>;

    // Template values: the scroll this provider feeds, and how many items are loaded beyond the
    // visible ones on each side.
    Platform::ObjectRef<ScrollBehaviour> collectionScroll;
    int bufferElementsCount = 4;

    // Binds view to the item at index; moves the window first unless a (re)load is binding its
    // first rows. A view whose item is not loaded is shown empty.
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

    virtual void Initialize() {
        auto* scroll = collectionScroll.Get();
        if (!scroll) {
            Platform::Log::Error("Data provider on '{}' has no scroll to feed", Object().name());
            return;
        }
        if (_isInitialized) {
            Reinitialize();
            return;
        }
        _isInitialized = true;
        _scrollObjectPool = std::make_shared<ScrollObjectPool<ItemView<TItem>>>(*this, Object().GetScene());
        _elementsCount = GetElementsCount(_currentPredicate);
        CalculateContent(*scroll, _elementsCount);
        _visibleElementsCount = scroll->GetMaxVisibleObjects();
        _isInitialLoadDone = false;
        LoadBatch(PooledDataWindow::First(_visibleElementsCount, bufferElementsCount, _elementsCount));
        scroll->Initialize(_elementsCount, _scrollObjectPool, 0);
        _isInitialLoadDone = true;
    }

    // Sets the filter (empty: none) and reloads from item 0; the first call initialises.
    virtual void LaunchSearch(Predicate predicate) {
        _currentPredicate = std::move(predicate);
        if (_isInitialized)
            Reinitialize();
        else
            Initialize();
    }

    int CurrentStartIndex() const { return collectionScroll ? collectionScroll->CurrentStartIndex() : 0; }
    int CurrentEndIndex() const { return collectionScroll ? collectionScroll->CurrentEndIndex() : 0; }
    // The item in the middle of the visible range, or none when it is not loaded.
    std::optional<TItem> GetMiddleElement() const {
        const auto* data = _elementCache.Find(CurrentStartIndex() + _visibleElementsCount / 2);
        return data ? std::optional<TItem>(data->Item()) : std::nullopt;
    }

    int VisibleElementsCount() const { return _visibleElementsCount; }
    int ElementsCount() const { return _elementsCount; }
    const PooledDataCache<TItem>& ElementCache() const { return _elementCache; }

protected:
    // Reloads from item 0 under the current filter, keeping the visible count of Initialize.
    virtual void Reinitialize() {
        auto* scroll = collectionScroll.Get();
        if (!scroll || !_isInitialized) return;
        _isInitialLoadDone = false;
        _elementCache.Clear();
        _elementsCount = GetElementsCount(_currentPredicate);
        CalculateContent(*scroll, _elementsCount);
        if (_elementsCount > 0)
            LoadBatch(PooledDataWindow::First(_visibleElementsCount, bufferElementsCount, _elementsCount));
        scroll->Reinitialize(_elementsCount);
        _isInitialLoadDone = true;
    }

    // Lays the scroll's content out for a new count before the first rows are bound.
    virtual void CalculateContent(ScrollBehaviour& scroll, int count) { scroll.CalculateMainContent(count); }

    virtual int GetElementsCount(const Predicate& predicate) = 0;
    // The items at positions startElementIndex to endElementIndex, both included.
    virtual std::vector<PooledData<TItem>> GetPooledData(int startElementIndex, int endElementIndex,
                                                         const Predicate& predicate) = 0;

    // Numbers a service's answer for the range starting at startElementIndex.
    static std::vector<PooledData<TItem>> WrapElements(std::vector<TItem> items, int startElementIndex) {
        std::vector<PooledData<TItem>> wrapped;
        wrapped.reserve(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            wrapped.emplace_back(std::move(items[k]), startElementIndex + static_cast<int>(k));
        return wrapped;
    }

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
    int _visibleElementsCount = 0;
    int _elementsCount = 0;
    bool _isInitialLoadDone = false;
    bool _isInitialized = false;
};
