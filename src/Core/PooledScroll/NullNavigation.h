#pragma once
// The navigation of a scroll without a navigation component: every step completes at once. Stateless,
// so the one instance serves every scroll.
#include "Core/PooledScroll/IScrollNavigation.h"

class NullNavigation final : public IScrollNavigation {
public:
    static NullNavigation& Instance();
    Platform::Task<> Next(Platform::CancellationToken token) override;
    Platform::Task<> Back(Platform::CancellationToken token) override;
    Platform::Task<> To(int index, Platform::CancellationToken token) override;

private:
    NullNavigation() = default;
};
