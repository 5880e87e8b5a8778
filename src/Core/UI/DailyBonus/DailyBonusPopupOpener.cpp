/*
 * Forwards the daily bonus's requests to the popup hub, looking the hub up again on each call
 * because it may be gone by then.
 */
#include "Core/UI/DailyBonus/DailyBonusPopupOpener.h"

#include <stdexcept>

#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/Popup/PopupHub.h"

using namespace Platform;

bool DailyBonusPopupOpener::HasCurrentPopup() const {
    const PopupHub* hub = _popupHub.Get();
    return hub && hub->CurrentPopup.Get() != nullptr;
}

bool DailyBonusPopupOpener::IsDailyBonusPopupOpen() const {
    const PopupHub* hub = _popupHub.Get();
    return hub && hub->IsOpen(typeid(DailyBonusPopup));
}

void DailyBonusPopupOpener::OpenDailyBonusPopup(const DailyBonusParam& param) {
    PopupHub* hub = _popupHub.Get();
    // A lost open request must be noticed, so this throws; without a hub the two queries answer
    // false and closing counts as done.
    if (!hub) throw std::runtime_error("DailyBonusPopupOpener: the popup hub is gone");
    hub->OpenDailyBonusPopup(param);
}

Task<> DailyBonusPopupOpener::CloseCurrentPopup() {
    PopupHub* hub = _popupHub.Get();
    if (!hub) return CompletedTask();
    return hub->CloseCurrentPopup();
}
