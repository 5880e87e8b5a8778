/*
 * Binds what the history popup is made of. The row and position templates are each made once, when
 * this runs, and kept in their factory's lambda. A row resolves the position factory only when it
 * is created, so both must be bound by then.
 */
#include "Core/UI/History/HistoryBindings.h"

#include "Core/UI/History/HistoryElementButton.h"
#include "Core/UI/History/HistoryItemView.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/Popup/BindPopup.h"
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
    BindPopup<HistoryPopup>(container);
}
