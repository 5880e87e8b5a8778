/*
 * Registers what the element card and the rating popup need to be created through the container.
 * Each popup gets two layers: BindPopup supplies the shared factory, and a single wrapper factory
 * resolves that one and adds the popup's own data or services.
 */
#include "Core/UI/Collection/ElementItemBindings.h"

#include "Core/UI/Collection/ElementCategoryView.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Collection/ReportElementPopup.h"
#include "Core/UI/Popup/BindPopup.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

void BindElementItemPopups(DiContainer& container) {
    container.Bind<ElementCategoryView::Factory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementCategoryView::Factory>(c, ElementCategoryView::MakeTemplate());
        })
        .AsSingle();
    // The card and the rating popup are filled by factories of their own around the shared ones.
    BindPopup<ElementItemPopup>(container);
    // The wrapper bindings below resolve IBasePopupFactory for these same two popup types, so both
    // BindPopup calls must stay with them.
    BindPopup<ReportElementPopup>(container);
    container.Bind<IElementItemPopupFactory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementItemPopupFactory>(
                c.Resolve<IBasePopupFactory<ElementItemPopup>>());
        })
        .AsSingle();
    container.Bind<IReportElementPopupFactory>()
        .FromFactory([](DiContainer& c) {
            // The arguments follow the constructor's order: shared popup factory, element reads,
            // account, sound.
            return std::make_shared<ReportElementPopupFactory>(
                c.Resolve<IBasePopupFactory<ReportElementPopup>>(), c.Resolve<ElementsBackendService>(),
                c.Resolve<IUserService>(), c.Resolve<ISoundService>());
        })
        .AsSingle();
}
