/*
 * Closes the hub's current popup and completes with that close, or at once when the hub or the
 * popup is gone.
 */
#include "Core/UI/Popup/CurrentPopupCloser.h"

#include "Core/UI/Popup/PopupHub.h"

using namespace Platform;

Task<> CurrentPopupCloser::CloseCurrentPopup() {
    PopupHub* hub = _popupHub.Get();
    if (!hub) co_return;
    BasePopup* popup = hub->CurrentPopup.Get();
    if (!popup) co_return;
    co_await popup->Close();
}
