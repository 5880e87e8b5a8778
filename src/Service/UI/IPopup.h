#pragma once
// A popup as a service that opened it sees it: something to wait on until it closes.
#include "Platform/Tasks/Task.h"

class IPopup {
public:
    virtual ~IPopup() = default;
    // True once the popup closed through its close; false when it was destroyed any other way.
    virtual Platform::Task<bool> WaitForCompletion() = 0;
};
