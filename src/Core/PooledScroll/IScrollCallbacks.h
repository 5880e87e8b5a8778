#pragma once
// The animations of a one-screen scroll: opening, changing to another item, refusing a change.
#include "Core/PooledScroll/IScrollableObject.h"

class IScrollCallbacks {
public:
    virtual ~IScrollCallbacks() = default;
    virtual Platform::Task<> OnOpen(IScrollableObject& scrollableObject,
                                    Platform::CancellationToken token) = 0;
    // toNext: the new index is above the shown one.
    virtual Platform::Task<> OnMove(bool toNext, IScrollableObject& activeScrollableObject,
                                    IScrollableObject& nextScrollableObject,
                                    Platform::CancellationToken token) = 0;
    virtual Platform::Task<> OnCantMove(bool toNext, IScrollableObject& activeScrollableObject,
                                        Platform::CancellationToken token) = 0;
};
