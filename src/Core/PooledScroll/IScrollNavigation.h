#pragma once
// The optional component that moves a scroll a few items forward or back.
#include "Platform/Tasks/Tasks.h"

class IScrollNavigation {
public:
    virtual ~IScrollNavigation() = default;
    virtual Platform::Task<> Next(Platform::CancellationToken token) = 0;
    virtual Platform::Task<> Back(Platform::CancellationToken token) = 0;
    virtual Platform::Task<> To(int index, Platform::CancellationToken token) = 0;
};
