/*
 * Lets the daily bonus ask about, open and close popups without knowing the hub's own type.
 */
#pragma once
// The daily bonus's view of the popup hub.
#include "Platform/Scene/ObjectRef.h"
#include "Service/DailyBonus/IDailyBonusPopupOpener.h"

class PopupHub;

class DailyBonusPopupOpener final : public IDailyBonusPopupOpener {
public:
    explicit DailyBonusPopupOpener(PopupHub* popupHub) : _popupHub(popupHub) {}

    bool HasCurrentPopup() const override;
    bool IsDailyBonusPopupOpen() const override;
    void OpenDailyBonusPopup(const DailyBonusParam& param) override;
    Platform::Task<> CloseCurrentPopup() override;

private:
    // A reference, not ownership: it is tested before use, since the hub may be destroyed first.
    Platform::ObjectRef<PopupHub> _popupHub;
};
