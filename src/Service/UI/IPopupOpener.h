#pragma once
// How services open popups without the UI layer: the popup hub's named operations that services call,
// and the popup that an open made current. The popup hub implements it; bind with FromResolve<PopupHub>.
// A service that needs another of the hub's operations adds it here and marks the hub's one override.
#include "Platform/Tasks/Task.h"

class IPopup;

class IPopupOpener {
public:
    virtual ~IPopupOpener() = default;

    virtual void OpenRegistrationPopup() = 0;
    virtual void OpenPrivacyPolicyPopup() = 0;
    virtual void OpenNotEnoughEnergyPopup() = 0;

    // The popup most recently opened (the hub's CurrentPopup); none once it is destroyed or when the
    // last open made nothing current.
    virtual IPopup* OpenedPopup() const = 0;
    // Closes the current popup (see PopupHub::CloseCurrentPopup).
    virtual Platform::Task<> CloseCurrentPopup() = 0;
};
