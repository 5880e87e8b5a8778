#include "Core/UI/History/HistoryBindings.h"

#include "Core/UI/History/HistoryElementButton.h"
#include "Core/UI/History/HistoryItemView.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/DiContainer.h"

using namespace Platform;

void BindHistoryPopup(DiContainer& container) {
    container.BindFactory<HistoryElementButton*(RectTransform*)>(
        [tmpl = HistoryElementButton::MakeTemplate()](DiContainer& c, RectTransform* parent) {
            return InstantiateTemplate<HistoryElementButton>(tmpl, parent, c);
        });
    container.BindFactory<HistoryItemView*(RectTransform*)>(
        [tmpl = HistoryItemView::MakeTemplate()](DiContainer& c, RectTransform* parent) {
            return InstantiateTemplate<HistoryItemView>(tmpl, parent, c);
        });
    container.Bind<BasePopupFactory<HistoryPopup>>()
        .FromFactory([](DiContainer& c) {
            return std::make_shared<BasePopupFactory<HistoryPopup>>(c, HistoryPopup::MakeTemplate());
        })
        .NonLazy();
}
