#pragma once
// One page of the recently-used panel: a grid of element tiles from the tile pool. A tap puts the
// tile's element into the machine, a long press shows the tile tooltip, and the tooltip's remove
// raises RemoveElementButton (refused while the page shows a single tile).
//
// SetElements shows exactly the given elements in their order, reusing the tiles that already show
// an element of the same name, re-binding spare tiles for the others and returning only the surplus
// to the pool.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Elements/Element.h"

namespace Platform {
class DiContainer;
class GridLayoutGroup;
class RectTransform;
} // namespace Platform

class ElementButton;
class ElementButtonTooltip;
class IElementButtonPool;
class ISoundService;
class PreparingDeskView;
template <class TTooltip> class UITooltipFactory;

class FlexElementPageView : public Platform::Component {
public:
    // Makes a page from its template under a parent.
    class Factory {
    public:
        Factory(Platform::DiContainer& container, Platform::Template prefab)
            : _container(container), _prefab(std::move(prefab)) {}
        FlexElementPageView* Create(Platform::RectTransform* parent);

    private:
        Platform::DiContainer& _container;
        Platform::Template _prefab;
    };

    static constexpr float PaddingLeft = 15, PaddingRight = 15, PaddingTop = 15, PaddingBottom = 50;
    static constexpr float Spacing = 25;

    // Set by the template.
    Platform::ObjectRef<Platform::GridLayoutGroup> gridLayoutGroup;

    // Raised with the tile whose element the player removes.
    Platform::Event<ElementButton*> RemoveElementButton;

    void Construct(std::shared_ptr<IElementButtonPool> pool, std::shared_ptr<ISoundService> soundService,
                   std::function<PreparingDeskView*()> preparingDeskView,
                   std::shared_ptr<UITooltipFactory<ElementButtonTooltip>> tooltipFactory);

    void SetGridLayoutGroup(int rowCount, int columnCount);
    // The cell size for the page's current rectangle.
    Platform::Vector2 CalculateCellSize(int columns, int rows) const;
    void SetElements(const std::vector<std::shared_ptr<Element>>& elements);
    ElementButton* AddNewElementButtonOnPage();
    std::vector<ElementButton*> GetElements() const;
    // Returns every tile to the pool.
    void Clear();

    static Platform::Template MakeTemplate();

private:
    struct Tile {
        Platform::ObjectRef<ElementButton> button;
        Platform::Subscription longPress;
    };
    void OnRemove(const Platform::ObjectRef<ElementButton>& tile);
    void OnLongPress(const Platform::ObjectRef<ElementButton>& tile);
    void Despawn(Tile& tile);

    std::shared_ptr<IElementButtonPool> _pool;
    std::shared_ptr<ISoundService> _soundService;
    std::function<PreparingDeskView*()> _preparingDeskView;
    std::shared_ptr<UITooltipFactory<ElementButtonTooltip>> _tooltipFactory;
    std::vector<Tile> _elementButtons;
};
