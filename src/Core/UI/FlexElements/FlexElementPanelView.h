#pragma once
// The recently-used panel under the machine: the last-used elements, newest first, as pages of
// rows x columns tiles in a page-snapping scroll view, with one page dot per page. Only the current
// page and its neighbours hold tiles (from the shared pool); pages and dots are made once and then
// only shown or hidden. The main view's randomize button brings random owned elements to the front.
//
// The panel never scrolls by itself, except that when the pages become fewer than the current page
// + 1 it goes to the last page left. Row and column counts are read as the nearest the display
// settings offer (rows 2-3, columns 4-5), so a damaged settings record lays out a sound grid.
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Di/Template.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"
#include "Service/Elements/IElementService.h"

namespace Platform {
class Button;
class DiContainer;
class RectTransform;
class HorizontalScrollSnap;
class SceneObject;
class Toggle;
class ToggleGroup;
} // namespace Platform

class ElementButton;
class ILastUsingElementsService;
class ISoundService;
class SettingsService;
class FlexElementPageView;

class FlexElementPanelView : public Platform::Component {
public:
    static constexpr int DefaultRows = 2; // the display settings' defaults
    static constexpr int DefaultColumns = 5;
    static constexpr int MinRows = 2, MaxRows = 3, MinColumns = 4, MaxColumns = 5;

    // Set by the template.
    Platform::ObjectRef<Platform::HorizontalScrollSnap> horizontalScrollSnap;
    Platform::Template toggleButton;
    Platform::ObjectRef<Platform::ToggleGroup> toggleContainer;

    struct Collaborators {
        std::shared_ptr<ILastUsingElementsService> lastUsingElementsService;
        std::shared_ptr<ElementDataSource> lastUsingElements; // the list as a data source
        std::shared_ptr<IElementService> elementService;
        std::shared_ptr<ISoundService> soundService;
        std::shared_ptr<SettingsService> settingsService;
        std::function<FlexElementPageView*(Platform::RectTransform*)> makePage;
        std::function<Platform::Button*()> randomizeButton; // the main view's, looked up at Init
        Platform::DiContainer* container = nullptr;         // makes the page dots
    };
    void Construct(Collaborators collaborators);

    // Takes the grid from the settings, builds the pages, wires the randomize button and the page
    // events (again on a later call, never twice) and switches the first page dot on.
    void Init();
    void SetupGrid(int row, int column);
    // Puts the element first in the last-used list and refreshes the pages.
    void AddElement(const std::shared_ptr<Element>& element);
    void AddRandomElements();
    void UpdatePages();
    // Every tile of every page, page after page.
    std::vector<ElementButton*> GetElements() const;
    // Switches the current page's grid layout on, or (after a frame) off.
    Platform::Task<> LayoutSwitcher(bool flag);

    int Rows() const { return _elementInRow; }
    int Columns() const { return _elementInColumn; }
    int CurrentPage() const;
    // Pages shown: the list's length over rows x columns, rounded up.
    int PageCount() const { return _pagesCount; }
    const std::vector<Platform::ObjectRef<FlexElementPageView>>& Pages() const {
        return _flexElementPanelViews;
    }
    const std::vector<Platform::ObjectRef<Platform::Toggle>>& Toggles() const { return _toggleButtons; }

    static FlexElementPanelView& Build(Platform::SceneObject& parent, Platform::DiContainer& container,
                                       std::function<Platform::Button*()> randomizeButton);

private:
    void SetGrid(int row, int column);
    void Rebuild();
    void AddPage();
    void OptimizePages(int pagesCount, const std::vector<std::shared_ptr<Element>>& elements);
    void OnRemove(ElementButton* tile);
    void OnPageChanged(int page);
    void OnToggle(int index, bool isOn);

    Collaborators _c;
    int _elementInRow = DefaultRows;
    int _elementInColumn = DefaultColumns;
    int _pagesCount = 0;
    std::vector<Platform::ObjectRef<FlexElementPageView>> _flexElementPanelViews;
    std::vector<Platform::ObjectRef<Platform::Toggle>> _toggleButtons;
    std::vector<Platform::Subscription> _pageSubscriptions;
    Platform::Subscription _randomizeSubscription;
    Platform::Subscription _pageChangedSubscription;
    bool _updating = false;
    bool _updateAgain = false;
};
