#pragma once
// The mover of a scroll without a mover component: moves nothing. Stateless, so the one instance
// serves every scroll.
#include "Core/PooledScroll/IScrollMover.h"

class NullScrollMover final : public IScrollMover {
public:
    static NullScrollMover& Instance();
    void StopMove() override {}
    void CancelMove() override {}
    Platform::Task<> MoveTo(float point, float time, Platform::CancellationToken token) override;

private:
    NullScrollMover() = default;
};
