#pragma once
// The list variant of the scroll behaviour: equally sized rows along one axis of a scroll view.
// Only the visible rows exist; two placeholders before and after them keep the content as long as the
// whole list, and each row's view is bound to its index through the view pool.
//
// The content node holds the first placeholder, the rows in index order and the last placeholder,
// placed by a vertical or horizontal layout group whose spacing and padding enter every position.
// Positions run along the axis from the start of the content (downwards, or rightwards).
//
// Events: ScrollStarted when a drag begins, ScrollRangeChanged when a scroll moves the range,
// ScrollEnded once the scroll view's axis velocity is exactly 0 after a change, ContentCalculated
// once the content is laid out for a count; each with the current range.
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/PooledScroll/IMovableScroll.h"
#include "Core/PooledScroll/INavigationScroll.h"
#include "Core/PooledScroll/IScrollNavigation.h"
#include "Core/PooledScroll/IScrollSnapping.h"
#include "Core/PooledScroll/ISnappingScroll.h"
#include "Core/PooledScroll/InsertType.h"
#include "Core/PooledScroll/NullNavigation.h"
#include "Core/PooledScroll/NullSnapping.h"
#include "Core/PooledScroll/ObjectHolder.h"
#include "Core/PooledScroll/ScrollBehaviour.h"
#include "Core/PooledScroll/ScrollGeometry.h"
#include "Core/PooledScroll/ScrollOffsets.h"
#include "Core/PooledScroll/SiblingInterface.h"
#include "Core/Pooling/IPoolListener.h"
#include "Core/Pooling/ObjectPool.h"
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/ScrollRect.h"

class ListScrollBehaviour : public ScrollBehaviour,
                            public ISnappingScroll,
                            public INavigationScroll,
                            public IMovableScroll,
                            public IPoolListener<ObjectHolder>,
                            public Platform::IBeginDragHandler {
public:
    static constexpr const char* FirstPlaceholderName = "FirstPlaceholder";
    static constexpr const char* LastPlaceholderName = "LastPlaceholder";

    // Template values: the content's layout group, the scroll view (its vertical flag picks the axis)
    // and the size of one row (only the component along the axis counts).
    void SetContentGroup(Platform::HorizontalOrVerticalLayoutGroup* contentGroup) {
        _contentGroup = contentGroup;
    }
    void SetScrollRect(Platform::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    void SetObjectSize(Platform::Vector2 objectSize) { _objectSize = objectSize; }

    int ActiveObjects() const override { return static_cast<int>(_activeHolders.size()); }
    // Binds the list to count items and the view pool; it starts where the scroll view is, so
    // startIndex is ignored.
    void Initialize(int count, std::shared_ptr<IScrollObjectPool> scrollObjectPool, int startIndex) override;
    void Dispose() override;
    Platform::Task<> ScrollNext(Platform::CancellationToken token) override;
    Platform::Task<> ScrollBack(Platform::CancellationToken token) override;
    // Centres item index in the viewport at once: `immediately` and the token are ignored.
    Platform::Task<> ScrollTo(int index, bool immediately, Platform::CancellationToken token) override;
    int CurrentStartIndex() const override { return _currentStartIndex; }
    int CurrentEndIndex() const override { return _currentEndIndex; }
    // Rebuilds for a new count from the start of the list.
    void Reinitialize(int count) override;
    // How many rows the viewport holds, a partly visible one included.
    int GetMaxVisibleObjects() override;

    int ObjectsCount() const override { return _offsetsInfos.Count(); }
    float AxisPosition() const override { return _scrollPosition; }
    float GetScrollEndPosition() const override;
    int GetIndexAtPosition(float position) const override;
    float GetPositionByIndex(int index) const override;
    void UpdateAxisPosition(float position) override;

    ObjectHolder* OnCreate() override;
    void OnGet(ObjectHolder& holder) override;
    void OnRelease(ObjectHolder& holder) override;
    void OnDispose(ObjectHolder& holder) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;

    // How far the content can scroll: its length beyond the viewport, never below 0.
    float GetScrollSize() const;

protected:
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    ScrollGeometry Geometry() const { return {_scrollRect.Get(), _contentGroup.Get(), Transform()}; }
    bool Vertical() const { return Geometry().Vertical(); }
    float ViewportLength() const { return Geometry().ViewportLength(); }
    float PaddingStart() const { return Geometry().PaddingStart(); }
    float PaddingEnd() const { return Geometry().PaddingEnd(); }
    float Spacing() const { return Geometry().Spacing(); }
    Platform::RectTransform* Content() const { return Geometry().Content(); }
    float RowSize() const { return Vertical() ? _objectSize.y : _objectSize.x; }
    ScrollingEventArgs Range() const { return {_currentStartIndex, _currentEndIndex}; }

    void CalculateOffsets(int count);
    std::pair<int, int> VisibleRange() const;
    void UpdateVisibleRows();
    void AddRow(int index, InsertType insertType);
    void UpdatePlaceholders();
    Platform::LayoutElement& CreatePlaceholder(const char* name);
    void OnValueChanged(Platform::Vector2 normalizedPosition);
    void OnBeforeSnapping();
    void OnAfterSnapping();
    void Unsubscribe();

    Platform::ObjectRef<Platform::HorizontalOrVerticalLayoutGroup> _contentGroup;
    Platform::ObjectRef<Platform::ScrollRect> _scrollRect;
    Platform::Vector2 _objectSize{100, 100};

    SiblingInterface<IScrollNavigation> _navigation{&NullNavigation::Instance()};
    SiblingInterface<IScrollSnapping> _snapping{&NullSnapping::Instance()};
    std::shared_ptr<IScrollObjectPool> _objectPool;
    std::unique_ptr<ObjectPool<ObjectHolder>> _holderPool;
    std::vector<std::unique_ptr<ObjectHolder>> _holders; // every holder made, parked or not
    Platform::ObjectRef<Platform::LayoutElement> _firstPlaceholder;
    Platform::ObjectRef<Platform::LayoutElement> _lastPlaceholder;
    int _currentStartIndex = 0;
    int _currentEndIndex = 0;
    float _scrollPosition = 0;
    bool _inertial = true;
    bool _velocityChanged = false;
    bool _initialized = false;
    std::vector<ObjectHolder*> _activeHolders;
    ScrollOffsets _offsetsInfos;

    Platform::Subscription _valueChanged;
    Platform::Subscription _beforeSnapping;
    Platform::Subscription _afterSnapping;
};
