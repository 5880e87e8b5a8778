/*
 * Turns a scroll position into an index range and keeps pooled holders, their views and two
 * placeholders matching it. Changes from the scroll view or UpdateAxisPosition enter through
 * OnValueChanged, which works out the position and calls UpdateVisibleRows when the range differs
 * from the stored one. The offsets must be calculated and the position set before a range is
 * taken, since VisibleRange reads both. Until Initialize succeeds, and again after Dispose, Start
 * and Reinitialize do nothing.
 */
#include "Core/PooledScroll/ListScrollBehaviour.h"

#include <algorithm>

#include "Core/PooledScroll/ScrollMath.h"
#include "Core/PooledScroll/ScrollMover.h"
#include "Core/PooledScroll/ScrollRectExtension.h"
#include "Core/PooledScroll/ScrollRows.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/Scene.h"

namespace {
// The scroll view's normalised position at the start of the content, on both axes.
constexpr Platform::Vector2 StartPosition{0, 1};
} // namespace

void ListScrollBehaviour::Initialize(int count, std::shared_ptr<IScrollObjectPool> scrollObjectPool, int) {
    if (!_scrollRect || !Content()) {
        Platform::Log::Error("ListScrollBehaviour on '{}' has no scroll view with a content",
                             Object().name());
        return;
    }
    _objectPool = std::move(scrollObjectPool);
    _holderPool = std::make_unique<ObjectPool<ObjectHolder>>(*this);
    // The null objects are the fallback, so later calls need no null check. NullSnapping has no
    // events, hence the checks on the two event pointers.
    _snapping = SiblingInterface<IScrollSnapping>::Find(Object(), &NullSnapping::Instance());
    _navigation = SiblingInterface<IScrollNavigation>::Find(Object(), &NullNavigation::Instance());
    if (auto* afterSnapping = _snapping.Get()->AfterSnapping())
        _afterSnapping = afterSnapping->Subscribe([this] { OnAfterSnapping(); });
    if (auto* beforeSnapping = _snapping.Get()->BeforeSnapping())
        _beforeSnapping = beforeSnapping->Subscribe([this] { OnBeforeSnapping(); });
    // Both placeholders must exist before the first rows: AddRow counts on one at index 0 and one
    // at the end.
    _firstPlaceholder = &CreatePlaceholder(FirstPlaceholderName);
    _firstPlaceholder->Transform().SetAsFirstSibling();
    _lastPlaceholder = &CreatePlaceholder(LastPlaceholderName);
    CalculateOffsets(count);
    UpdateVisibleRows();
    _valueChanged = _scrollRect->onValueChanged.AddListener(
        [this](Platform::Vector2 position) { OnValueChanged(position); });
    // Set before the first snap, because UpdateAxisPosition binds rows at once only when this is
    // true.
    _initialized = true;
    _snapping.Get()->SnapToNearest({}).Forget();
    // A range of one index is left to Start, which takes it again and raises the event then.
    if (_currentStartIndex != _currentEndIndex) _contentCalculated.Invoke();
}

Platform::LayoutElement& ListScrollBehaviour::CreatePlaceholder(const char* name) {
    auto& node = Object().GetScene().CreateObject(name, Content());
    return node.AddComponent<Platform::LayoutElement>();
}

void ListScrollBehaviour::CalculateOffsets(int count) {
    _offsetsInfos = ScrollOffsets(count, RowSize(), Spacing());
    // The layout gives the content this length too; setting it here keeps the scroll extent right
    // before the next layout pass, and without a size fitter on the content.
    if (auto* content = Content())
        content->SetSizeWithCurrentAnchors(Vertical() ? 1 : 0,
                                           PaddingStart() + _offsetsInfos.Length() + PaddingEnd());
}

float ListScrollBehaviour::GetScrollSize() const {
    const float contentLength = PaddingStart() + _offsetsInfos.Length() + PaddingEnd();
    return ScrollMath::ScrollSize(contentLength, ViewportLength());
}

float ListScrollBehaviour::GetScrollEndPosition() const {
    return _scrollPosition + ViewportLength();
}

int ListScrollBehaviour::GetIndexAtPosition(float position) const {
    return _offsetsInfos.IndexAtPosition(position, PaddingStart());
}

float ListScrollBehaviour::GetPositionByIndex(int index) const {
    return _offsetsInfos.PositionByIndex(index, ViewportLength(), PaddingStart(), Spacing(), GetScrollSize());
}

std::pair<int, int> ListScrollBehaviour::VisibleRange() const {
    return {GetIndexAtPosition(_scrollPosition), GetIndexAtPosition(GetScrollEndPosition())};
}

void ListScrollBehaviour::UpdateVisibleRows() {
    const auto [start, end] = VisibleRange();
    ScrollRows::Update(
        _activeHolders, start, end, [this](ObjectHolder& holder) { _holderPool->Release(holder); },
        [this](int index, InsertType insertType) { AddRow(index, insertType); });
    // Stored before the placeholders are sized, since their lengths are read from these indices.
    _currentStartIndex = start;
    _currentEndIndex = end;
    UpdatePlaceholders();
}

void ListScrollBehaviour::AddRow(int index, InsertType insertType) {
    // An empty list still has a start and end index, so the request is dropped before a holder is
    // taken.
    if (_offsetsInfos.Empty()) return;
    ObjectHolder* holder = _holderPool->Get();
    holder->Index = index;
    auto* content = Content();
    auto* view = holder->Transform();
    if (insertType == InsertType::Last) {
        _activeHolders.push_back(holder);
        // OnGet has already made the view a child of the content, so it is counted: with two
        // placeholders, three old rows and this one, 6 - 2 = 4 is the slot just before the last
        // placeholder at 5.
        if (view && content) view->SetSiblingIndex(content->ChildCount() - 2);
    } else {
        _activeHolders.insert(_activeHolders.begin(), holder);
        if (view) view->SetSiblingIndex(1);
    }
    if (holder->Object) _objectPool->ReInitialize(index, *holder->Object);
}

void ListScrollBehaviour::UpdatePlaceholders() {
    // Without items both lengths are 0: the placeholders go off rather than keep an old length.
    if (!_firstPlaceholder || !_lastPlaceholder) return;
    const float first = _offsetsInfos.LengthBefore(_currentStartIndex);
    // The layout puts its spacing between the last row and the placeholder, so the placeholder holds
    // the rest without it; the content then stays exactly as long as the whole list.
    const float rest = _offsetsInfos.LengthAfter(_currentEndIndex);
    // A rest of 330 with spacing 10 gives 320; a rest of 0 stays 0 instead of going to -10.
    const float last = rest > 0 ? rest - Spacing() : 0;
    const int axis = Vertical() ? 1 : 0;
    for (auto [placeholder, length] :
         {std::pair{_firstPlaceholder.Get(), first}, std::pair{_lastPlaceholder.Get(), last}}) {
        if (axis == 1)
            placeholder->SetMinHeight(length);
        else
            placeholder->SetMinWidth(length);
        // A layout group that does not control child sizes reads the rectangle instead.
        placeholder->Transform().SetSizeWithCurrentAnchors(axis, length);
        // An inactive child takes no part in the layout, so an empty placeholder adds no spacing.
        placeholder->Object().SetActive(length > 0);
    }
}

void ListScrollBehaviour::OnValueChanged(Platform::Vector2 normalizedPosition) {
    _velocityChanged = true;
    // Vertical values run down from 1 at the start: 0.75 with a scroll size of 600 is position
    // 150, as is 0.25 on a horizontal scroll.
    _scrollPosition = ScrollMath::PositionFromNormalized(normalizedPosition, GetScrollSize(), Vertical());
    const auto range = VisibleRange();
    _snapping.Get()->SnapToNearest({}).Forget();
    if (range == std::pair{_currentStartIndex, _currentEndIndex}) return;
    UpdateVisibleRows();
    _scrollRangeChanged.Invoke(Range());
}

void ListScrollBehaviour::UpdateAxisPosition(float position) {
    // A target past the end stops there: 700 with a scroll size of 600 becomes 600.
    _scrollPosition = std::clamp(position, 0.f, GetScrollSize());
    position = _scrollPosition;
    if (!_scrollRect) return;
    const float normalized = ScrollMath::NormalizedFromPosition(position, GetScrollSize(), Vertical());
    if (Vertical())
        _scrollRect->SetVerticalNormalizedPosition(normalized);
    else
        _scrollRect->SetHorizontalNormalizedPosition(normalized);
    // The scroll view reports the move only in its next update; binding the rows now keeps the
    // frame that draws the new position from showing rows of the old one.
    if (_initialized)
        OnValueChanged(Vertical() ? Platform::Vector2{0, normalized} : Platform::Vector2{normalized, 0});
}

void ListScrollBehaviour::Update(float) {
    if (!_velocityChanged || !_scrollRect) return;
    if (ScrollRectExtension::GetAxisVelocity(*_scrollRect) != 0) return;
    // Cleared before the handlers run, so one that moves the scroll can set it again and get
    // another end event.
    _velocityChanged = false;
    _scrollEnded.Invoke(Range());
}

// Covers a range of one index, for which Initialize raised no event: the range is taken again with
// the viewport length of this moment.
void ListScrollBehaviour::Start() {
    if (!_initialized || _currentStartIndex != _currentEndIndex) return;
    OnValueChanged(StartPosition);
    _contentCalculated.Invoke();
}

void ListScrollBehaviour::Reinitialize(int count) {
    if (!_initialized) return;
    ScrollMover::CancelOn(Object());
    for (ObjectHolder* holder : _activeHolders)
        _holderPool->Release(*holder);
    _activeHolders.clear();
    // With the offsets empty AddRow adds nothing, so a change reported while the scroll view is
    // reset binds no row of the old count.
    _offsetsInfos = {};
    _currentStartIndex = 0;
    _currentEndIndex = 0;
    if (Vertical())
        _scrollRect->SetVerticalNormalizedPosition(1);
    else
        _scrollRect->SetHorizontalNormalizedPosition(0);
    CalculateOffsets(count);
    UpdateVisibleRows();
    _contentCalculated.Invoke();
    // Brings the stored position to 0 on either axis; rows are updated again only if that changes
    // the range.
    OnValueChanged(StartPosition);
}

int ListScrollBehaviour::GetMaxVisibleObjects() {
    return ScrollMath::MaxVisibleObjects(ViewportLength() - PaddingStart() - PaddingEnd(),
                                         RowSize() + Spacing());
}

Platform::Task<> ListScrollBehaviour::ScrollNext(Platform::CancellationToken token) {
    return _navigation.Get()->Next(std::move(token));
}

Platform::Task<> ListScrollBehaviour::ScrollBack(Platform::CancellationToken token) {
    return _navigation.Get()->Back(std::move(token));
}

Platform::Task<> ListScrollBehaviour::ScrollTo(int index, bool, Platform::CancellationToken) {
    UpdateAxisPosition(GetPositionByIndex(index));
    return Platform::CompletedTask();
}

// Inertia would keep moving the content against the snap, so it is off until OnAfterSnapping puts
// the saved setting back.
void ListScrollBehaviour::OnBeforeSnapping() {
    if (!_scrollRect) return;
    _inertial = _scrollRect->inertia;
    _scrollRect->inertia = false;
}

void ListScrollBehaviour::OnAfterSnapping() {
    if (_scrollRect) _scrollRect->inertia = _inertial;
}

void ListScrollBehaviour::OnBeginDrag(Platform::PointerEventData&) {
    _scrollStarted.Invoke(Range());
}

// Ends the callbacks that capture this object, for both Dispose and OnDestroy.
void ListScrollBehaviour::Unsubscribe() {
    _valueChanged.Unsubscribe();
    _afterSnapping.Unsubscribe();
    _beforeSnapping.Unsubscribe();
}

void ListScrollBehaviour::Dispose() {
    ScrollMover::CancelOn(Object());
    Unsubscribe();
    // The holder pool goes first, because its callbacks use the view pool.
    if (_holderPool) _holderPool->Dispose();
    if (_objectPool) _objectPool->Dispose();
    _activeHolders.clear();
    _offsetsInfos = {};
    _initialized = false;
}

void ListScrollBehaviour::OnDestroy() {
    Unsubscribe();
}

ObjectHolder* ListScrollBehaviour::OnCreate() {
    // The vector owns the holders through pointers, so their addresses stay valid for
    // _activeHolders when it grows.
    _holders.push_back(std::make_unique<ObjectHolder>());
    ObjectHolder* holder = _holders.back().get();
    OnGet(*holder);
    return holder;
}

void ListScrollBehaviour::OnGet(ObjectHolder& holder) {
    IPoolingGameObject* view = _objectPool ? _objectPool->Get() : nullptr;
    // Stored even when null, so an old view is not kept; AddRow then skips placing and binding,
    // though the row still counts as active.
    holder.Object = view;
    if (!view) return;
    if (auto* content = Content()) view->Transform().SetParent(content);
    view->Transform().Object().SetActive(true);
}

void ListScrollBehaviour::OnRelease(ObjectHolder& holder) {
    if (holder.Object && _objectPool) _objectPool->Release(*holder.Object);
}

// Nothing to free here: _holders owns each holder.
void ListScrollBehaviour::OnDispose(ObjectHolder&) {}
