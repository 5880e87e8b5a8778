#include "Core/UI/Collection/ElementItemBindings.h"

#include "Core/UI/Collection/ElementCategoryView.h"
#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Collection/ReportElementPopup.h"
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
    container.Bind<IElementItemPopupFactory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ElementItemPopupFactory>(
                std::make_shared<BasePopupFactory<ElementItemPopup>>(c, ElementItemPopup::MakeTemplate()));
        })
        .AsSingle();
    container.Bind<IReportElementPopupFactory>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<ReportElementPopupFactory>(
                std::make_shared<BasePopupFactory<ReportElementPopup>>(c, ReportElementPopup::MakeTemplate()),
                c.Resolve<ElementsBackendService>(), c.Resolve<IUserService>(), c.Resolve<ISoundService>());
        })
        .AsSingle();
}
