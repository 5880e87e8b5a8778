/*
 * Registers the popup and a single shared TipPopupFactory, made on first demand from the popup's
 * own factory; the icon service is optional here, since it is fetched with TryResolve.
 */
#include "Core/UI/Tips/TipPopupBindings.h"

#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Tips/TipPopup.h"
#include "Service/Elements/IElementIconService.h"

using namespace Platform;

void BindTipPopup(DiContainer& container) {
    BindPopup<TipPopup>(container);
    container.Bind<ITipPopupFactory>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<ITipPopupFactory> {
            return std::make_shared<TipPopupFactory>(c.Resolve<IBasePopupFactory<TipPopup>>(),
                                                     c.TryResolve<IElementIconService>());
        })
        .AsSingle();
}
