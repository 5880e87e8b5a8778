/*
 * Turns a step into a target index, asks the scroll for that index's position and passes it to the
 * mover. Without a scroll or a mover, or when the step would leave the list, the call completes at
 * once and nothing moves.
 */
#include "Core/PooledScroll/ScrollNavigationBehaviour.h"

void ScrollNavigationBehaviour::Awake() {
    _scroll = SiblingInterface<INavigationScroll>::Find(Object());
}

INavigationScroll* ScrollNavigationBehaviour::Scroll() {
    if (!_scroll.Get()) _scroll = SiblingInterface<INavigationScroll>::Find(Object());
    return _scroll.Get();
}

Platform::Task<> ScrollNavigationBehaviour::MoveToIndex(INavigationScroll& scroll, int index,
                                                        Platform::CancellationToken token) {
    if (!_mover) return Platform::CompletedTask();
    return _mover->MoveTo(scroll.GetPositionByIndex(index), _movingTime, std::move(token));
}

Platform::Task<> ScrollNavigationBehaviour::Next(Platform::CancellationToken token) {
    auto* scroll = Scroll();
    if (!scroll) return Platform::CompletedTask();
    const int index = scroll->GetIndexAtPosition(scroll->GetScrollEndPosition());
    // With 10 items, index 7 at the far end moves to 9, while index 8 would need 10 and stays put.
    if (index + Step >= scroll->ObjectsCount()) return Platform::CompletedTask();
    return MoveToIndex(*scroll, index + Step, std::move(token));
}

Platform::Task<> ScrollNavigationBehaviour::Back(Platform::CancellationToken token) {
    auto* scroll = Scroll();
    if (!scroll) return Platform::CompletedTask();
    const int index = scroll->GetIndexAtPosition(scroll->AxisPosition());
    // Index 2 at the near end moves to 0; index 1 would need -1, so nothing moves.
    if (index - Step < 0) return Platform::CompletedTask();
    return MoveToIndex(*scroll, index - Step, std::move(token));
}
