/*
 * Registers both offer popups with the container through BindPopup, one call for each popup type.
 */
#include "Core/UI/PersonalOffers/OfferPopupBindings.h"

#include "Core/UI/PersonalOffers/AddSlotPopup.h"
#include "Core/UI/PersonalOffers/NotEnoughEnergyPopup.h"
#include "Core/UI/Popup/BindPopup.h"

void BindOfferPopups(Platform::DiContainer& container) {
    BindPopup<NotEnoughEnergyPopup>(container);
    BindPopup<AddSlotPopup>(container);
}
