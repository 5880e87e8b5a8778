/*
 * Supplies the collection list with elements and makes its rows. Construct has to run first, since
 * counts, windows and rows all draw on the services it stores. GetElementsCount fixes the filtered
 * positions that GetPooledData later cuts windows from, so both must be given the same predicate.
 */
#include "Core/UI/Collection/CollectionDataProvider.h"

#include <algorithm>

#include "Core/UI/Collection/CollectionItemView.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/UI/Button.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

void CollectionDataProvider::Construct(Services services) {
    _services = std::move(services);
}

// The template is made once and shared by the rows of this factory. The container is held by
// reference and must outlive the returned function.
std::function<CollectionItemView*(RectTransform*)>
CollectionDataProvider::RowFactory(DiContainer& container) {
    return [&container, rowTemplate = CollectionItemView::MakeTemplate()](RectTransform* parent) {
        return InstantiateTemplate<CollectionItemView>(rowTemplate, parent, container);
    };
}

// Asked once per search, before any window of it.
int CollectionDataProvider::GetElementsCount(const Predicate& predicate) {
    _filtered.clear();
    if (!_services.elements) return 0;
    // Without a filter a list index is the catalogue position itself, so _filtered stays empty.
    if (!predicate) return _services.elements->GetElementsCount({});
    _filtered = _services.elements->GetPositions(predicate);
    return static_cast<int>(_filtered.size());
}

std::vector<PooledData<std::shared_ptr<Element>>>
CollectionDataProvider::GetPooledData(int startElementIndex, int endElementIndex,
                                      const Predicate& predicate) {
    _pooledData.clear();
    if (!_services.elements || startElementIndex < 0 || endElementIndex < startElementIndex)
        return _pooledData;
    if (predicate) {
        // The end index is included, hence the + 1. With 10 filtered positions and a window of 8
        // to 12, end is min(13, 10) = 10 and k takes 8 and 9.
        const auto end = std::min(static_cast<std::size_t>(endElementIndex) + 1, _filtered.size());
        for (auto k = static_cast<std::size_t>(startElementIndex); k < end; ++k) {
            // _filtered[k] is the catalogue position, while the row is paired with k, its place in
            // the filtered list. The filter has already been applied, so none is passed here.
            auto element = _services.elements->GetElements(_filtered[k], _filtered[k], {});
            if (!element.empty()) _pooledData.emplace_back(std::move(element.front()), static_cast<int>(k));
        }
        return _pooledData;
    }
    auto elements = _services.elements->GetElements(startElementIndex, endElementIndex, predicate);
    // A shorter answer than asked pairs only the positions it covers.
    for (std::size_t k = 0; k < elements.size() && startElementIndex + static_cast<int>(k) <= endElementIndex;
         ++k)
        _pooledData.emplace_back(std::move(elements[k]), startElementIndex + static_cast<int>(k));
    return _pooledData;
}

void CollectionDataProvider::Listen(Button* button, CollectionItemView& row,
                                    std::function<void(const std::shared_ptr<Element>&)> action) {
    if (!button) return;
    // A reference rather than a pointer, so a click after the row is destroyed finds no view.
    ObjectRef<CollectionItemView> target(&row);
    _listeners.push_back(button->onClick.AddListener([this, target, action = std::move(action)] {
        if (_services.soundService)
            SoundServiceExtensions::Play(*_services.soundService, GeneralSoundTypes::GeneralButtonClick);
        // Read at click time because a row is rebound to other elements; an unbound row still
        // plays the click but takes no action.
        const CollectionItemView* view = target.Get();
        const auto element = view ? view->ElementData() : nullptr;
        if (element) action(element);
    }));
}

// Listeners are added once, when the row is made, and stay valid through rebinding because they
// ask the row for its element.
ItemView<std::shared_ptr<Element>>* CollectionDataProvider::OnCreate() {
    if (!_services.rowFactory) throw std::runtime_error("The collection list has no row factory");
    CollectionItemView* row = _services.rowFactory(&Transform());
    _rows.push_back(row);
    // The getter is copied and called on each click, so the hub need not exist yet when the row is
    // made; a missing getter or hub drops the action.
    const auto hub = _services.popupHub;
    Listen(row->showElementInfoButton.Get(), *row, [hub](const std::shared_ptr<Element>& element) {
        if (PopupHub* target = hub ? hub() : nullptr) target->OpenElementItemPopup(element);
    });
    const auto panel = _services.flexElementPanelView;
    Listen(row->addElementButton.Get(), *row, [panel](const std::shared_ptr<Element>& element) {
        if (FlexElementPanelView* target = panel ? panel() : nullptr) target->AddElement(element);
    });
    Listen(row->reportButton.Get(), *row, [hub](const std::shared_ptr<Element>& element) {
        if (PopupHub* target = hub ? hub() : nullptr) target->OpenReportElementPopup(element);
    });
    return row;
}
