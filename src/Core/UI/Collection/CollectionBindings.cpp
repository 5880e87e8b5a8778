#include "Core/UI/Collection/CollectionBindings.h"

#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"

using namespace Platform;

void BindCollection(DiContainer& container) {
    container.Bind<BasePopupFactory<CollectionPopup>>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<BasePopupFactory<CollectionPopup>>(c, CollectionPopup::MakeTemplate());
        })
        .NonLazy();
}
