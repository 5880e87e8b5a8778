#pragma once
// How the daily bonus reaches the popup hub without the UI layer.
#include "Platform/Tasks/Task.h"
#include "Service/DailyBonus/DailyBonusParam.h"

class IDailyBonusPopupOpener {
public:
    virtual ~IDailyBonusPopupOpener() = default;
    // Whether the hub has a current popup.
    virtual bool HasCurrentPopup() const = 0;
    // Whether a daily-bonus popup is open or opening.
    virtual bool IsDailyBonusPopupOpen() const = 0;
    virtual void OpenDailyBonusPopup(const DailyBonusParam& param) = 0;
    // The hub's CloseCurrentPopup.
    virtual Platform::Task<> CloseCurrentPopup() = 0;
};
