/*
 * Registers the popup itself and one shared opener, through which the daily bonus reaches the
 * popup hub.
 */
#include "Core/UI/DailyBonus/DailyBonusPopupBindings.h"

#include "Core/UI/DailyBonus/DailyBonusPopup.h"
#include "Core/UI/DailyBonus/DailyBonusPopupOpener.h"
#include "Core/UI/Popup/BindPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Di/DiContainer.h"

using namespace Platform;

void BindDailyBonusPopup(DiContainer& container) {
    BindPopup<DailyBonusPopup>(container);
    container.Bind<IDailyBonusPopupOpener>()
        .FromFactory([](DiContainer& c) -> std::shared_ptr<IDailyBonusPopupOpener> {
            // The opener takes a plain pointer, so it holds no share in the hub's ownership.
            return std::make_shared<DailyBonusPopupOpener>(c.Resolve<PopupHub>().get());
        })
        .AsSingle();
}
