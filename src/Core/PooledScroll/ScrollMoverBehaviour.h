#pragma once
// Moves the scroll on its node linearly to a position over a time, one step per frame.
// A stop ends the move at the next frame, on its target; a newer move takes over from an older one,
// which then ends where it is. A cancelled token ends the move at its frame wait, as cancelled.
#include <cstdint>

#include "Core/PooledScroll/BaseScrollMoverBehaviour.h"
#include "Core/PooledScroll/IMovableScroll.h"
#include "Core/PooledScroll/SiblingInterface.h"

class ScrollMoverBehaviour : public BaseScrollMoverBehaviour {
public:
    void StopMove() override { _isStopped = true; }
    Platform::Task<> MoveTo(float point, float time, Platform::CancellationToken token) override;

protected:
    void Awake() override;

private:
    static Platform::Task<> Move(Platform::ObjectRef<ScrollMoverBehaviour> self, std::uint64_t move,
                                 float point, float time, Platform::CancellationToken token);
    IMovableScroll* Scroll();

    SiblingInterface<IMovableScroll> _scroll;
    bool _isStopped = false;
    std::uint64_t _currentMove = 0;
};
