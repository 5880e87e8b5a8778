#pragma once
// The grid variant of the scroll behaviour: items several to a row (or to a column for a horizontal
// grid), virtualised by whole rows. Each row in sight is a pooled ScrollCell holding one item view per
// item of its row; the views come from the data provider's pool. Positions and indices are those of
// rows, with the list's arithmetic; the grid has no snapping.
//
// Order of use: CalculateMainContent (the item count), GetMaxVisibleObjects, Initialize; on every
// reload CalculateMainContent, then Reinitialize. Scroll events carry the item range of the cell bound
// last (its first item and the index just past its last view).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Core/PooledScroll/IMovableScroll.h"
#include "Core/PooledScroll/INavigationScroll.h"
#include "Core/PooledScroll/IScrollNavigation.h"
#include "Core/PooledScroll/InsertType.h"
#include "Core/PooledScroll/NullNavigation.h"
#include "Core/PooledScroll/ScrollBehaviour.h"
#include "Core/PooledScroll/ScrollCell.h"
#include "Core/PooledScroll/ScrollGeometry.h"
#include "Core/PooledScroll/ScrollOffsets.h"
#include "Core/PooledScroll/SiblingInterface.h"
#include "Core/Pooling/GameObjectPool.h"
#include "Core/Pooling/IPoolListener.h"
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/PointerEvents.h"
#include "Platform/UI/ScrollRect.h"

class GridScrollBehaviour : public ScrollBehaviour,
                            public INavigationScroll,
                            public IMovableScroll,
                            public IPoolListener<ScrollCell>,
                            public Platform::IBeginDragHandler {
public:
    // The template of the rows: the gap between the views of a row, their alignment, and whatever
    // else a new cell needs (may be empty).
    struct CellTemplate {
        float spacing = 0;
        Platform::TextAnchor childAlignment = Platform::TextAnchor::UpperLeft;
        std::function<void(ScrollCell&)> build;
    };

    static constexpr const char* FirstPlaceholderName = "FirstPlaceholder";
    static constexpr const char* LastPlaceholderName = "LastPlaceholder";

    // Template values: the content's layout group, the scroll view (its vertical flag picks the axis),
    // the cell template and the size of one item view.
    void SetContentGroup(Platform::HorizontalOrVerticalLayoutGroup* group) { contentGroup = group; }
    void SetScrollRect(Platform::ScrollRect* scroll) { scrollRect = scroll; }
    void SetCell(CellTemplate cellTemplate) { cell = std::move(cellTemplate); }
    void SetObjectSize(Platform::Vector2 size) { objectSize = size; }

    int ActiveObjects() const override { return static_cast<int>(_activeCells.size()) * _objectsInCell; }
    // The count comes from the data provider's content calculation, so count and startIndex are ignored.
    void Initialize(int count, std::shared_ptr<IScrollObjectPool> scrollObjectPool, int startIndex) override;
    void Dispose() override;
    Platform::Task<> ScrollNext(Platform::CancellationToken token) override;
    Platform::Task<> ScrollBack(Platform::CancellationToken token) override;
    int CurrentStartIndex() const override { return _currentStartIndex; }
    int CurrentEndIndex() const override { return _currentEndIndex; }
    // Rebuilds from the data provider; count is ignored.
    void Reinitialize(int count) override;
    // Items per row times (the row at the end of the viewport + 2).
    int GetMaxVisibleObjects() override;
    void CalculateMainContent(int maxElementsCount) override;
    // Lays out the content again for the viewport's current size and rebuilds the visible cells, so a
    // width change gives every cell the new size and the items of its new row.
    void RecalculateContent();

    int ObjectsCount() const override { return _offsetsInfos.Count() * _objectsInCell; }
    float AxisPosition() const override { return _scrollPosition; }
    float GetScrollEndPosition() const override;
    int GetIndexAtPosition(float position) const override;
    float GetPositionByIndex(int index) const override;
    void UpdateAxisPosition(float position) override;

    ScrollCell* OnCreate() override;
    void OnGet(ScrollCell& scrollCell) override;
    void OnRelease(ScrollCell& scrollCell) override;
    void OnDispose(ScrollCell& scrollCell) override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;

    float GetScrollSize() const;
    int ObjectsInCell() const { return _objectsInCell; }
    Platform::Vector2 CellSize() const { return _cellSize; }
    std::pair<int, int> ObjectsRange() const { return _objectsRange; }

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    ScrollGeometry Geometry() const { return {scrollRect.Get(), contentGroup.Get(), Transform()}; }
    bool Vertical() const { return Geometry().Vertical(); }
    float ViewportLength() const { return Geometry().ViewportLength(); }
    float PaddingStart() const { return Geometry().PaddingStart(); }
    float PaddingEnd() const { return Geometry().PaddingEnd(); }
    float Spacing() const { return Geometry().Spacing(); }
    Platform::RectTransform* Content() const { return Geometry().Content(); }
    ScrollingEventArgs Range() const { return {_objectsRange.first, _objectsRange.second}; }

    void CalculateContent();
    std::pair<int, int> VisibleRange() const;
    void UpdateVisibleCells();
    void AddCell(int row, InsertType insertType);
    void FillCell(ScrollCell& scrollCell);
    void BindCell(ScrollCell& scrollCell);
    void UpdatePlaceholders();
    Platform::LayoutElement& CreatePlaceholder(const char* name);
    void OnValueChanged(Platform::Vector2 normalizedPosition);
    void ReleaseCells();
    void SetNormalizedPosition(float position);

    Platform::ObjectRef<Platform::HorizontalOrVerticalLayoutGroup> contentGroup;
    Platform::ObjectRef<Platform::ScrollRect> scrollRect;
    CellTemplate cell;
    Platform::Vector2 objectSize{100, 100};
    SiblingInterface<IScrollNavigation> _navigation{&NullNavigation::Instance()};
    std::shared_ptr<IScrollObjectPool> _objectPool;
    std::unique_ptr<GameObjectPool<ScrollCell>> _cellsPool;
    Platform::ObjectRef<Platform::LayoutElement> _firstPlaceholder;
    Platform::ObjectRef<Platform::LayoutElement> _lastPlaceholder;
    Platform::Vector2 _cellSize;
    int _maxObjectsCount = 0;
    int _currentStartIndex = 0;
    int _currentEndIndex = 0;
    int _objectsInCell = 0;
    std::pair<int, int> _objectsRange{0, 0};
    float _scrollPosition = 0;
    bool _velocityChanged = false;
    bool _initialized = false;
    std::vector<ScrollCell*> _activeCells;
    ScrollOffsets _offsetsInfos;
    Platform::Subscription _valueChanged;
};
