/*
 * Runs one snap at a time as a numbered coroutine over the mover. SnapToNearest picks the target,
 * raises BeforeSnapping and starts Snap, while EndSnap raises AfterSnapping, called either by a
 * new drag or by Snap when its move is over. The number in _currentSnap decides which of the two
 * closes a given snap.
 */
#include "Core/PooledScroll/ScrollBehaviourSnapping.h"

#include "Core/PooledScroll/ScrollRectExtension.h"
#include "Core/PooledScroll/ScrollSnapRules.h"

void ScrollBehaviourSnapping::Awake() {
    _scrollBehaviour = SiblingInterface<ISnappingScroll>::Find(Object());
}

ISnappingScroll* ScrollBehaviourSnapping::Scroll() {
    if (!_scrollBehaviour.Get()) _scrollBehaviour = SiblingInterface<ISnappingScroll>::Find(Object());
    return _scrollBehaviour.Get();
}

float ScrollBehaviourSnapping::AxisVelocity() const {
    return _scrollRect ? ScrollRectExtension::GetAxisVelocity(*_scrollRect) : 0.f;
}

bool ScrollBehaviourSnapping::IsAllowed() const {
    return ScrollSnapRules::IsAllowed(_isDrag, _isSnapping, AxisVelocity(), _snapVelocityThreshold);
}

void ScrollBehaviourSnapping::OnBeginDrag(Platform::PointerEventData&) {
    _isDrag = true;
    if (!_isSnapping) return;
    if (_mover) _mover->StopMove();
    EndSnap();
}

void ScrollBehaviourSnapping::OnEndDrag(Platform::PointerEventData&) {
    _isDrag = false;
    // _isDrag is cleared first because IsAllowed takes it into account. Nobody awaits this snap,
    // so its task is let go.
    if (!_isSnapping && IsAllowed()) SnapToNearest({}).Forget();
}

void ScrollBehaviourSnapping::EndSnap() {
    // Whatever ends a snap ends it once; a later end of the same snap finds a newer one or none.
    ++_currentSnap;
    _isSnapping = false;
    _afterSnapping.Invoke();
}

Platform::Task<> ScrollBehaviourSnapping::SnapToNearest(Platform::CancellationToken token) {
    auto* scroll = Scroll();
    if (!scroll || !_mover || !_scrollRect || !IsAllowed()) return Platform::CompletedTask();
    // The velocity helps choose the target, so it must be read before it is set to 0 below.
    const auto target = ScrollSnapRules::FindTarget(*scroll, AxisVelocity(), _minOffsetForNextStep);
    if (!target) return Platform::CompletedTask();
    _beforeSnapping.Invoke();
    ScrollRectExtension::SetAxisVelocity(*_scrollRect, 0);
    _isSnapping = true;
    return Snap(++_currentSnap, *target, std::move(token));
}

Platform::Task<> ScrollBehaviourSnapping::Snap(std::uint64_t snap, float target,
                                               Platform::CancellationToken token) {
    std::exception_ptr failure;
    try {
        auto move = _mover->MoveTo(target, _snappingTime, token);
        co_await move;
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Platform::Checkpoint(); // the snapping is gone
    // If a drag ended snap 1, EndSnap has already raised the number to 2, so this does not match
    // and AfterSnapping is not raised a second time.
    if (_currentSnap == snap) EndSnap();
    if (failure) std::rethrow_exception(failure);
}
