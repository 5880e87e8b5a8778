#pragma once
// The one binding a popup needs: IBasePopupFactory<TPopup> from the popup's template, a new factory
// for every consumer. The hub finds it when the popup is opened (PopupHub::Open<TPopup>).
//
//   BindPopup<HistoryPopup>(container);
#include <memory>
#include <utility>

#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/DiContainer.h"

template <class TPopup> void BindPopup(Platform::DiContainer& container, Platform::Template tmpl) {
    container.Bind<IBasePopupFactory<TPopup>>().FromFactory(
        [tmpl = std::move(tmpl)](Platform::DiContainer& c) -> std::shared_ptr<IBasePopupFactory<TPopup>> {
            return std::make_shared<BasePopupFactory<TPopup>>(c, tmpl);
        });
}

template <class TPopup> void BindPopup(Platform::DiContainer& container) {
    BindPopup<TPopup>(container, TPopup::MakeTemplate());
}
