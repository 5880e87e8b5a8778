#include "Core/UI/RewardablePopup/RewardablePopupOpener.h"

#include <stdexcept>

#include "Core/UI/Popup/PopupHub.h"

using namespace Platform;

Task<> RewardablePopupOpener::OpenRewardablePopup(RewardablePopupParam param) {
    PopupHub* hub = _popupHub.Get();
    if (!hub) throw std::runtime_error("RewardablePopupOpener: the popup hub is gone");
    hub->OpenRewardablePopup(param);
    // Held by reference: the completion outlives the popup, which destroys itself as it closes.
    BasePopup* current = hub->CurrentPopup.Get();
    if (!current) co_return;
    co_await current->WaitForCompletion();
}
