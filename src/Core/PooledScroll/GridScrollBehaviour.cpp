/*
 * Keeps only the rows in sight alive as cells between two placeholders that stand in for the rows
 * before and after. A scroll change becomes a position along the axis, then a range of rows; when
 * that range differs from the current one, rows that left go back to the cell pool and new ones
 * are filled with views and bound through the object pool. This class is the cell pool's own
 * listener, so taking or releasing a cell comes back into OnCreate, OnGet and OnRelease. The
 * layout must be calculated before cells are built, since row offsets and items per row come from
 * it.
 */
#include "Core/PooledScroll/GridScrollBehaviour.h"

#include <algorithm>

#include "Core/PooledScroll/ScrollMath.h"
#include "Core/PooledScroll/ScrollMover.h"
#include "Core/PooledScroll/ScrollRectExtension.h"
#include "Core/PooledScroll/ScrollRows.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Scene.h"

namespace {
// The start on either axis: a vertical scroll view begins at y = 1, a horizontal one at x = 0.
constexpr Platform::Vector2 StartPosition{0, 1};
} // namespace

void GridScrollBehaviour::CalculateMainContent(int maxElementsCount) {
    // The cell pool is made once: making a new one whenever the count was 0 would orphan the cells
    // parked in the old one.
    if (!_cellsPool && Content()) {
        // Until this lookup _navigation is NullNavigation, which also stays the fallback, so
        // ScrollNext and ScrollBack can use the result without a null check.
        _navigation = SiblingInterface<IScrollNavigation>::Find(Object(), &NullNavigation::Instance());
        _cellsPool = std::make_unique<GameObjectPool<ScrollCell>>(*this, Transform(), Content());
    }
    _maxObjectsCount = std::max(maxElementsCount, 0);
    CalculateContent();
}

void GridScrollBehaviour::CalculateContent() {
    // Without a viewport, the component's own rect decides how many views fit.
    const Platform::RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    const Platform::Vector2 viewport = (view ? *view : Transform()).rect().size();
    const Platform::RectOffset padding = contentGroup ? contentGroup->padding : Platform::RectOffset{};
    const bool vertical = Vertical();
    // Items are counted across the scroll axis, so the padding taken off is that of the other
    // direction: left and right for a vertical grid.
    _objectsInCell =
        vertical ? ScrollMath::ObjectsInCell(viewport.x - padding.horizontal(), objectSize.x, cell.spacing)
                 : ScrollMath::ObjectsInCell(viewport.y - padding.vertical(), objectSize.y, cell.spacing);
    _cellSize = ScrollMath::CellSize(objectSize, cell.spacing, _objectsInCell, vertical);
    const int rows = ScrollMath::RowsCount(_maxObjectsCount, _objectsInCell);
    _offsetsInfos = ScrollOffsets(rows, vertical ? objectSize.y : objectSize.x, Spacing());
    if (auto* content = Content())
        content->SetSizeWithCurrentAnchors(vertical ? 1 : 0,
                                           PaddingStart() + _offsetsInfos.Length() + PaddingEnd());
}

// Builds the placeholders before the first cells, because AddCell places cells relative to them,
// and listens to the scroll view only once those cells exist.
void GridScrollBehaviour::Initialize(int, std::shared_ptr<IScrollObjectPool> scrollObjectPool, int) {
    if (!scrollRect || !Content()) {
        Platform::Log::Error("GridScrollBehaviour on '{}' has no scroll view with a content",
                             Object().name());
        return;
    }
    if (!_cellsPool) CalculateMainContent(_maxObjectsCount);
    _objectPool = std::move(scrollObjectPool);
    _firstPlaceholder = &CreatePlaceholder(FirstPlaceholderName);
    _firstPlaceholder->Transform().SetAsFirstSibling();
    _lastPlaceholder = &CreatePlaceholder(LastPlaceholderName);
    UpdateVisibleCells();
    _valueChanged = scrollRect->onValueChanged.AddListener(
        [this](Platform::Vector2 position) { OnValueChanged(position); });
    _initialized = true;
    // Not raised when the first and last visible rows are the same; Reinitialize raises it in that
    // case too.
    if (_currentStartIndex != _currentEndIndex) _contentCalculated.Invoke();
}

Platform::LayoutElement& GridScrollBehaviour::CreatePlaceholder(const char* name) {
    auto& node = Object().GetScene().CreateObject(name, Content());
    return node.AddComponent<Platform::LayoutElement>();
}

float GridScrollBehaviour::GetScrollSize() const {
    return ScrollMath::ScrollSize(PaddingStart() + _offsetsInfos.Length() + PaddingEnd(), ViewportLength());
}

float GridScrollBehaviour::GetScrollEndPosition() const {
    return _scrollPosition + ViewportLength();
}

int GridScrollBehaviour::GetIndexAtPosition(float position) const {
    return _offsetsInfos.IndexAtPosition(position, PaddingStart());
}

// The index is a row: with 4 items per row, item 10 is reached through row 2.
float GridScrollBehaviour::GetPositionByIndex(int index) const {
    return _offsetsInfos.PositionByIndex(index, ViewportLength(), PaddingStart(), Spacing(), GetScrollSize());
}

std::pair<int, int> GridScrollBehaviour::VisibleRange() const {
    return {GetIndexAtPosition(_scrollPosition), GetIndexAtPosition(GetScrollEndPosition())};
}

void GridScrollBehaviour::UpdateVisibleCells() {
    if (!_cellsPool) return;
    const auto [start, end] = VisibleRange();
    ScrollRows::Update(
        _activeCells, start, end, [this](ScrollCell& scrollCell) { _cellsPool->Release(scrollCell); },
        [this](int row, InsertType insertType) { AddCell(row, insertType); });
    // The new range must be stored before UpdatePlaceholders, which measures the lengths outside
    // it.
    _currentStartIndex = start;
    _currentEndIndex = end;
    UpdatePlaceholders();
}

// Takes a cell for the row, fills it with views, places it among its siblings and binds it last.
// _activeCells keeps the same order as the rows, so a row added in front goes to the beginning of
// both.
void GridScrollBehaviour::AddCell(int row, InsertType insertType) {
    if (_offsetsInfos.Empty()) return;
    ScrollCell* scrollCell = _cellsPool->Get();
    if (!scrollCell) return;
    scrollCell->Index = row;
    FillCell(*scrollCell);
    auto* content = Content();
    if (insertType == InsertType::Last) {
        _activeCells.push_back(scrollCell);
        // The new cell is counted already: two placeholders, two older cells and this one make 5,
        // so it goes to 3 and the last placeholder stays at 4.
        if (content) scrollCell->Transform().SetSiblingIndex(content->ChildCount() - 2);
    } else {
        _activeCells.insert(_activeCells.begin(), scrollCell);
        // Index 0 belongs to the first placeholder.
        scrollCell->Transform().SetSiblingIndex(1);
    }
    BindCell(*scrollCell);
}

void GridScrollBehaviour::FillCell(ScrollCell& scrollCell) {
    if (!_objectPool) return;
    const int first = scrollCell.Index * _objectsInCell;
    // The last row may be short: with 4 per row and 10 items, row 2 takes views for items 8 and 9
    // only.
    for (int i = first; i < first + _objectsInCell && i < _maxObjectsCount; ++i)
        if (IPoolingGameObject* view = _objectPool->Get()) scrollCell.AddChild(*view);
}

void GridScrollBehaviour::BindCell(ScrollCell& scrollCell) {
    const int first = scrollCell.Index * _objectsInCell;
    const int endView = first + static_cast<int>(scrollCell.Children().size());
    // Without an object pool FillCell adds no children, so this loop ends before it would use the
    // pool. Each call lets the data provider bind the view, which may load more items first.
    for (int k = 0; first + k < std::min(endView, _maxObjectsCount); ++k)
        _objectPool->ReInitialize(first + k, *scrollCell[k]);
    // Overwritten by each bound cell, so events report one row and not everything in sight: {8,
    // 10} for the short row above.
    _objectsRange = {first, endView};
}

void GridScrollBehaviour::UpdatePlaceholders() {
    // Without rows both lengths are 0: the placeholders go off rather than keep an old length.
    if (!_firstPlaceholder || !_lastPlaceholder) return;
    const float first = _offsetsInfos.LengthBefore(_currentStartIndex);
    // As in the list: the layout adds its spacing before the last placeholder.
    const float rest = _offsetsInfos.LengthAfter(_currentEndIndex);
    const float last = rest > 0 ? rest - Spacing() : 0;
    const int axis = Vertical() ? 1 : 0;
    for (auto [placeholder, length] :
         {std::pair{_firstPlaceholder.Get(), first}, std::pair{_lastPlaceholder.Get(), last}}) {
        if (axis == 1)
            placeholder->SetMinHeight(length);
        else
            placeholder->SetMinWidth(length);
        placeholder->Transform().SetSizeWithCurrentAnchors(axis, length);
        // A length of 0 means no rows lie on that side.
        placeholder->Object().SetActive(length > 0);
    }
}

void GridScrollBehaviour::OnValueChanged(Platform::Vector2 normalizedPosition) {
    // Set even when the row range stays the same, so that Update reports the end of a short
    // movement too.
    _velocityChanged = true;
    _scrollPosition = ScrollMath::PositionFromNormalized(normalizedPosition, GetScrollSize(), Vertical());
    if (VisibleRange() == std::pair{_currentStartIndex, _currentEndIndex}) return;
    UpdateVisibleCells();
    _scrollRangeChanged.Invoke(Range());
}

// Moves the scroll view only; _scrollPosition is left to the caller.
void GridScrollBehaviour::SetNormalizedPosition(float position) {
    if (!scrollRect) return;
    const float normalized = ScrollMath::NormalizedFromPosition(position, GetScrollSize(), Vertical());
    if (Vertical())
        scrollRect->SetVerticalNormalizedPosition(normalized);
    else
        scrollRect->SetHorizontalNormalizedPosition(normalized);
}

void GridScrollBehaviour::UpdateAxisPosition(float position) {
    _scrollPosition = std::clamp(position, 0.f, GetScrollSize());
    if (!scrollRect) return;
    // The scroll view gets the clamped position, and OnValueChanged then derives _scrollPosition
    // from it again.
    SetNormalizedPosition(_scrollPosition);
    // As in the list: bind the cells for the frame that draws the new position.
    if (_initialized)
        OnValueChanged(Vertical() ? Platform::Vector2{0, scrollRect->verticalNormalizedPosition()}
                                  : Platform::Vector2{scrollRect->horizontalNormalizedPosition(), 0});
}

// Raises the scroll's end once per movement: the flag is cleared here and set again by the next
// position change, including one made by UpdateAxisPosition.
void GridScrollBehaviour::Update(float) {
    if (!_velocityChanged || !scrollRect) return;
    if (ScrollRectExtension::GetAxisVelocity(*scrollRect) != 0) return;
    _velocityChanged = false;
    _scrollEnded.Invoke(Range());
}

void GridScrollBehaviour::ReleaseCells() {
    if (_cellsPool)
        for (ScrollCell* scrollCell : _activeCells)
            _cellsPool->Release(*scrollCell);
    _activeCells.clear();
}

// Expects CalculateMainContent to have stored the new item count. The mover is cancelled first, so
// that it does not go on moving towards a position in the old content.
void GridScrollBehaviour::Reinitialize(int) {
    if (!_initialized) return;
    ScrollMover::CancelOn(Object());
    ReleaseCells();
    // Emptied before the jump to the start: if the scroll view reports that jump at once, AddCell
    // finds no rows and binds nothing from the old layout.
    _offsetsInfos = {};
    _currentStartIndex = 0;
    _currentEndIndex = 0;
    if (Vertical())
        scrollRect->SetVerticalNormalizedPosition(1);
    else
        scrollRect->SetHorizontalNormalizedPosition(0);
    CalculateContent();
    UpdateVisibleCells();
    // Brings _scrollPosition to the start. If the cells just built belong to another position, the
    // range differs and they are replaced.
    OnValueChanged(StartPosition);
    _contentCalculated.Invoke();
}

void GridScrollBehaviour::RecalculateContent() {
    // A kept cell would keep its old size and the items of its old row.
    ReleaseCells();
    CalculateContent();
    // The content may have become shorter: a position of 900 with a new scroll size of 600 becomes
    // 600.
    _scrollPosition = std::clamp(_scrollPosition, 0.f, GetScrollSize());
    SetNormalizedPosition(_scrollPosition);
    // Called directly, because OnValueChanged returns early for an unchanged row range, although
    // the cells have been released.
    UpdateVisibleCells();
}

int GridScrollBehaviour::GetMaxVisibleObjects() {
    // With 4 per row and the viewport ending in row 2 this gives 4 * (2 + 2) = 16. Before the
    // content is calculated _objectsInCell is 0, and so is the result.
    return _objectsInCell * (GetIndexAtPosition(GetScrollEndPosition()) + 2);
}

Platform::Task<> GridScrollBehaviour::ScrollNext(Platform::CancellationToken token) {
    return _navigation.Get()->Next(std::move(token));
}

Platform::Task<> GridScrollBehaviour::ScrollBack(Platform::CancellationToken token) {
    return _navigation.Get()->Back(std::move(token));
}

void GridScrollBehaviour::OnBeginDrag(Platform::PointerEventData&) {
    _scrollStarted.Invoke(Range());
}

// Stops the mover and the listener before the pools go, so no later scroll change asks them for
// cells. Clearing _initialized turns later Reinitialize calls into no-ops.
void GridScrollBehaviour::Dispose() {
    ScrollMover::CancelOn(Object());
    _valueChanged.Unsubscribe();
    if (_objectPool) _objectPool->Dispose();
    if (_cellsPool) _cellsPool->Dispose();
    _initialized = false;
}

void GridScrollBehaviour::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    _valueChanged.Unsubscribe();
}

ScrollCell* GridScrollBehaviour::OnCreate() {
    auto& node = Object().GetScene().CreateObject("ScrollCell", Content());
    auto& scrollCell = node.AddComponent<ScrollCell>();
    scrollCell.SetSpacing(cell.spacing);
    scrollCell.SetChildAlignment(cell.childAlignment);
    // Runs after the template's spacing and alignment are set, so it can override them.
    if (cell.build) cell.build(scrollCell);
    scrollCell.Initialize(Vertical(), _cellSize);
    return &scrollCell;
}

void GridScrollBehaviour::OnGet(ScrollCell& scrollCell) {
    // Parked before the viewport changed, it may have another size.
    scrollCell.SetCellSize(_cellSize);
}

void GridScrollBehaviour::OnRelease(ScrollCell& scrollCell) {
    if (_objectPool)
        for (IPoolingGameObject* view : scrollCell.Children())
            _objectPool->Release(*view);
    // Comes last, since the loop needs the children to hand their views back.
    scrollCell.Clear();
}

void GridScrollBehaviour::OnDispose(ScrollCell&) {}
