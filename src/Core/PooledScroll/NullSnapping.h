#pragma once
// The snapping of a scroll without a snapping component: never snaps, so it has no events. Stateless,
// so the one instance serves every scroll.
#include "Core/PooledScroll/IScrollSnapping.h"

class NullSnapping final : public IScrollSnapping {
public:
    static NullSnapping& Instance();
    Platform::Event<>* BeforeSnapping() override { return nullptr; }
    Platform::Event<>* AfterSnapping() override { return nullptr; }
    Platform::Task<> SnapToNearest(Platform::CancellationToken token) override;

private:
    NullSnapping() = default;
};
