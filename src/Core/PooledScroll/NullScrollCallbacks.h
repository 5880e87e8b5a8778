#pragma once
// The callbacks of a one-screen scroll without animations: all complete at once. Stateless, so the one
// instance serves every scroll.
#include "Core/PooledScroll/IScrollCallbacks.h"

class NullScrollCallbacks final : public IScrollCallbacks {
public:
    static NullScrollCallbacks& Instance();
    Platform::Task<> OnOpen(IScrollableObject& scrollableObject, Platform::CancellationToken token) override;
    Platform::Task<> OnMove(bool toNext, IScrollableObject& activeScrollableObject,
                            IScrollableObject& nextScrollableObject,
                            Platform::CancellationToken token) override;
    Platform::Task<> OnCantMove(bool toNext, IScrollableObject& activeScrollableObject,
                                Platform::CancellationToken token) override;

private:
    NullScrollCallbacks() = default;
};
