/*
 * Registers ShopPopup with the container through the shared popup binding.
 */
#include "Core/UI/Shop/ShopBindings.h"

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Shop/ShopPopup.h"

void BindShop(Platform::DiContainer& container) {
    BindPopup<ShopPopup>(container);
}
