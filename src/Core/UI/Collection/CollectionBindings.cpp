/*
 * Registers the collection popup with the container through the shared popup binding helper.
 */
#include "Core/UI/Collection/CollectionBindings.h"

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Popup/BindPopup.h"

using namespace Platform;

void BindCollection(DiContainer& container) {
    BindPopup<CollectionPopup>(container);
}
