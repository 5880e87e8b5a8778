#pragma once
// Moves the list or grid on its node Step items forward (from the far end of the view) or back
// (from its near end) through a mover.
#include "Core/PooledScroll/BaseScrollMoverBehaviour.h"
#include "Core/PooledScroll/BaseScrollNavigationBehaviour.h"
#include "Core/PooledScroll/INavigationScroll.h"
#include "Core/PooledScroll/SiblingInterface.h"

class ScrollNavigationBehaviour : public BaseScrollNavigationBehaviour {
public:
    static constexpr int Step = 2;

    // Template values.
    void SetMover(BaseScrollMoverBehaviour* mover) { _mover = mover; }
    void SetMovingTime(float seconds) { _movingTime = seconds; }

    Platform::Task<> Next(Platform::CancellationToken token) override;
    Platform::Task<> Back(Platform::CancellationToken token) override;

protected:
    void Awake() override;

private:
    INavigationScroll* Scroll();
    Platform::Task<> MoveToIndex(INavigationScroll& scroll, int index, Platform::CancellationToken token);

    Platform::ObjectRef<BaseScrollMoverBehaviour> _mover;
    float _movingTime = 0.3f;
    SiblingInterface<INavigationScroll> _scroll;
};
