#pragma once
// The snapping of a scroll without a snapping component: keeps subscriptions, never snaps.
#include "Core/PooledScroll/IScrollSnapping.h"

class NullSnapping final : public IScrollSnapping {
public:
    static NullSnapping& Instance();
    Platform::Event<>& BeforeSnapping() override { return _beforeSnapping; }
    Platform::Event<>& AfterSnapping() override { return _afterSnapping; }
    Platform::Task<> SnapToNearest(Platform::CancellationToken token) override;

private:
    NullSnapping() = default;
    Platform::Event<> _beforeSnapping;
    Platform::Event<> _afterSnapping;
};
