#pragma once
// The recently-used panel under the machine: the last-used elements, newest first, as pages of
// rows x columns tiles from the tile pool. A tap puts the element into the machine; the main view's
// randomize button brings random owned elements to the front. For now the pages change with the
// panel's arrow buttons; swiping, page dots and the tiles' tooltips join with the full panel.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class ElementButton;
class IElementButtonPool;
class IElementService;
class ILastUsingElementsService;
class ISoundService;
class PreparingDeskView;

class FlexElementPanelView : public Platform::Component {
public:
    static constexpr int DefaultRows = 2; // the display settings' defaults
    static constexpr int DefaultColumns = 5;

    // Set by the template.
    Platform::ObjectRef<Platform::SceneObject> content;
    Platform::ObjectRef<Platform::Button> previousPageButton;
    Platform::ObjectRef<Platform::Button> nextPageButton;
    Platform::ObjectRef<Platform::Text> pageText;

    void Construct(std::shared_ptr<ILastUsingElementsService> lastUsingElementsService,
                   std::shared_ptr<IElementService> elementService, std::shared_ptr<IElementButtonPool> pool,
                   std::shared_ptr<ISoundService> soundService,
                   std::function<PreparingDeskView*()> preparingDeskView);

    // Lays out the pages and wires the randomize button (again on a later call, never twice).
    // rows and columns: the display settings' counts.
    void Init(Platform::Button* randomizeButton, int rows = DefaultRows, int columns = DefaultColumns);
    void SetupGrid(int row, int column);
    // Puts the element first in the last-used list and rebuilds the pages.
    void AddElement(const std::shared_ptr<Element>& element);
    void AddRandomElements();
    // Off: the current page is laid out once more, a frame passes, and then tiles moved by others
    // stay where they are; on: the page is laid out again.
    Platform::Task<> LayoutSwitcher(bool isOn);
    // Every tile of the panel, in page order.
    std::vector<ElementButton*> GetElements() const;
    void ShowFirstPage() { ShowPage(0); }
    void UpdatePages();

    int Page() const { return _page; }
    int PageCount() const;
    const std::vector<Platform::ObjectRef<ElementButton>>& Tiles() const { return _tiles; }

    static FlexElementPanelView& Build(Platform::SceneObject& parent, Platform::DiContainer& container,
                                       std::function<PreparingDeskView*()> preparingDeskView);

private:
    void ShowPage(int page);
    void Layout();

    std::shared_ptr<ILastUsingElementsService> _lastUsingElementsService;
    std::shared_ptr<IElementService> _elementService;
    std::shared_ptr<IElementButtonPool> _pool;
    std::shared_ptr<ISoundService> _soundService;
    std::function<PreparingDeskView*()> _preparingDeskView;
    Platform::ObjectRef<Platform::Button> _randomizeButton;
    Platform::Subscription _randomizeSubscription;
    std::vector<Platform::Subscription> _pageListeners;
    std::vector<Platform::ObjectRef<ElementButton>> _tiles;
    int _rows = DefaultRows;
    int _columns = DefaultColumns;
    int _page = 0;
    bool _layoutOn = true;
};
