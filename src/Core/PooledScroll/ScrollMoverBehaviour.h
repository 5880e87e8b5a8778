#pragma once
// Moves the scroll on its node linearly to a position over a time, one step per frame.
// A stop ends the move at the next frame, on its target; a cancel, or a newer move taking over, ends it
// at the next frame where the scroll is. A cancelled token ends the move at its frame wait, as cancelled.
#include <cstdint>

#include "Core/PooledScroll/BaseScrollMoverBehaviour.h"
#include "Core/PooledScroll/IMovableScroll.h"
#include "Core/PooledScroll/SiblingInterface.h"

class ScrollMoverBehaviour : public BaseScrollMoverBehaviour {
public:
    void StopMove() override { _isStopped = true; }
    // A newer move number: the running one ends at its next frame without touching the scroll.
    void CancelMove() override { ++_currentMove; }
    Platform::Task<> MoveTo(float point, float time, Platform::CancellationToken token) override;

protected:
    void Awake() override;

private:
    Platform::Task<> Move(std::uint64_t move, float point, float time, Platform::CancellationToken token);
    IMovableScroll* Scroll();

    SiblingInterface<IMovableScroll> _scroll;
    bool _isStopped = false;
    std::uint64_t _currentMove = 0;
};
