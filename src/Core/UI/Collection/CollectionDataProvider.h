#pragma once
// The collection list's data side: the catalogue's elements under the popup's filter, in the
// catalogue's order, one CollectionItemView per visible row. Each row's buttons play the click and
// act on the element the row shows at that moment: details, add to the recently-used panel, rate.
// A search with a filter reads the catalogue once and keeps the elements it passes, so every window
// of the list costs the same wherever it lies.
#include <functional>
#include <memory>
#include <vector>

#include "Core/PooledData/DataProvider.h"
#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/IElementService.h"

namespace Platform {
class Button;
class DiContainer;
} // namespace Platform

class CollectionItemView;
class FlexElementPanelView;
class ISoundService;
class PopupHub;

class CollectionDataProvider : public DataProvider<std::shared_ptr<Element>> {
public:
    struct Services {
        std::shared_ptr<ElementDataSource> elements = {};
        // Makes a row view under the given parent.
        std::function<CollectionItemView*(Platform::RectTransform*)> rowFactory = {};
        std::shared_ptr<ISoundService> soundService = {};
        std::function<PopupHub*()> popupHub = {};
        // The main screen's panel; none where there is no main screen.
        std::function<FlexElementPanelView*()> flexElementPanelView = {};
    };

    void Construct(Services services);

    ItemView<std::shared_ptr<Element>>* OnCreate() override;
    const std::vector<CollectionItemView*>& Rows() const { return _rows; }

    // Rows made from the row template through the container.
    static std::function<CollectionItemView*(Platform::RectTransform*)>
    RowFactory(Platform::DiContainer& container);

protected:
    int GetElementsCount(const Predicate& predicate) override;
    std::vector<PooledData<std::shared_ptr<Element>>>
    GetPooledData(int startElementIndex, int endElementIndex, const Predicate& predicate) override;

private:
    void Listen(Platform::Button* button, CollectionItemView& row,
                std::function<void(const std::shared_ptr<Element>&)> action);

    Services _services;
    std::vector<int> _filtered; // the catalogue positions of the current search's elements, when it filters
    std::vector<PooledData<std::shared_ptr<Element>>> _pooledData; // refilled by every window
    std::vector<CollectionItemView*> _rows;
    std::vector<Platform::Subscription> _listeners;
};
