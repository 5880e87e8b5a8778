#pragma once
// How services close the popup showing without the UI layer: the popup hub's CurrentPopup.
#include "Platform/Tasks/Task.h"

class ICurrentPopupCloser {
public:
    virtual ~ICurrentPopupCloser() = default;
    // Closes the hub's current popup and completes when it has closed; at once when none is current.
    virtual Platform::Task<> CloseCurrentPopup() = 0;
};
