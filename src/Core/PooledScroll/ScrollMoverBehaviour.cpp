/*
 * MoveTo gives each move a number and Move steps it frame by frame, giving up as soon as
 * _currentMove no longer matches its own. A stop is a separate flag, which MoveTo clears so that
 * an earlier stop cannot cut a new move short.
 */
#include "Core/PooledScroll/ScrollMoverBehaviour.h"

#include <algorithm>

void ScrollMoverBehaviour::Awake() {
    _scroll = SiblingInterface<IMovableScroll>::Find(Object());
}

IMovableScroll* ScrollMoverBehaviour::Scroll() {
    // The scroll may have been added to the node after this component woke.
    if (!_scroll.Get()) _scroll = SiblingInterface<IMovableScroll>::Find(Object());
    return _scroll.Get();
}

Platform::Task<> ScrollMoverBehaviour::MoveTo(float point, float time, Platform::CancellationToken token) {
    _isStopped = false;
    if (!Scroll()) return Platform::CompletedTask();
    return Move(++_currentMove, point, time, std::move(token));
}

Platform::Task<> ScrollMoverBehaviour::Move(std::uint64_t move, float point, float time,
                                            Platform::CancellationToken token) {
    const auto& scheduler = Platform::Scheduler::Current();
    const double begin = scheduler.FrameTime();
    const float start = Scroll()->AxisPosition();
    double elapsed = 0;
    // Frame times are sums of frame lengths; a last step of rounding error is no step.
    constexpr double timeEpsilon = 1e-9;
    while (elapsed < time - timeEpsilon) {
        if (!Scroll() || _currentMove != move) co_return;
        // Leaving the loop rather than returning lets the final update put the scroll on its
        // target.
        if (_isStopped) break;
        const float t = static_cast<float>(std::clamp(elapsed / time, 0.0, 1.0));
        // From 100 to 300 over 0.2 seconds, an elapsed 0.05 gives t = 0.25 and position 150.
        Scroll()->UpdateAxisPosition(start + t * (point - start));
        auto frame = Platform::NextFrame(token);
        co_await frame;
        elapsed = scheduler.FrameTime() - begin;
    }
    // The last frame wait may have outlasted the scroll or seen a newer move start, so both are
    // checked again. A time of 0 skips the loop and lands here directly.
    if (!Scroll() || _currentMove != move) co_return;
    Scroll()->UpdateAxisPosition(point);
}
