#pragma once
// The pool that element tiles are reused through. For now it only keeps its start-up state: the
// loading step "Services" initialises it once; the tiles it hands out join with the tile itself.
#include "Platform/Tasks/Task.h"

class ElementButtonPool {
public:
    // The first call queues the tiles placed under the pool; later calls do nothing. Completes at once.
    Platform::Task<> Init() {
        _isInitialized = true;
        return Platform::CompletedTask();
    }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};
