/*
 * Spreads the recently used elements over swipeable pages with one dot per page. Changes go to the
 * service first, and UpdatePages then reads the whole list back from the data source, so the panel
 * keeps no list of its own. Pages and dots sit in two vectors with matching indexes; they are
 * added when needed and afterwards only hidden. Only the page in view and its neighbours hold
 * tiles, which is why each page change leads to another rebuild. Build wires the panel, and Init
 * must follow to read the settings, fill the pages and connect the scroller.
 */
#include "Core/UI/FlexElements/FlexElementPanelView.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Core/UI/Settings/ElementPanelsLayout.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/ToggleGroup.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/Settings/SettingsService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"

using namespace Platform;

void FlexElementPanelView::Construct(Collaborators collaborators) {
    _c = std::move(collaborators);
}

// Despite their names, _elementInRow holds the number of rows and _elementInColumn the number of
// columns. Their product is the page size that Rebuild divides by, so neither may ever be 0.
void FlexElementPanelView::SetGrid(int row, int column) {
    _elementInRow = std::clamp(row, MinRows, MaxRows);
    _elementInColumn = std::clamp(column, MinColumns, MaxColumns);
    if (_elementInRow != row || _elementInColumn != column)
        Log::Warning("The recently-used panel reads a {} x {} grid as {} x {}", row, column, _elementInRow,
                     _elementInColumn);
}

// The grid must be set before the pages are built, and the first dot exists only after that. Old
// subscriptions are ended before new ones are made, so a second call does not make one tap count
// twice.
void FlexElementPanelView::Init() {
    int rows = DefaultRows, columns = DefaultColumns;
    if (_c.settingsService)
        if (const auto& settings = _c.settingsService->GetSettings()) {
            rows = settings->flexRowCount;
            columns = settings->flexColumnCount;
        }
    SetGrid(rows, columns);
    UpdatePages();

    _randomizeSubscription.Unsubscribe();
    if (Button* randomize = _c.randomizeButton ? _c.randomizeButton() : nullptr)
        _randomizeSubscription = randomize->onClick.AddListener([this] {
            if (_c.soundService)
                SoundServiceExtensions::Play(*_c.soundService, GeneralSoundTypes::GeneralButtonClick);
            AddRandomElements();
        });
    _pageChangedSubscription.Unsubscribe();
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get())
        _pageChangedSubscription = snap->onPageChanged.AddListener([this](int page) { OnPageChanged(page); });
    // An empty list has made no dots yet, hence the check.
    if (!_toggleButtons.empty() && _toggleButtons.front()) _toggleButtons.front()->SetIsOn(true);
}

// Pages already made get the new cell size first, then the elements are dealt out again: 30
// elements fill three pages at 2 x 5 but two at 3 x 5. Pages added by the rebuild take the grid
// from AddPage.
void FlexElementPanelView::SetupGrid(int row, int column) {
    SetGrid(row, column);
    for (const auto& page : _flexElementPanelViews)
        if (page) page->SetGridLayoutGroup(_elementInRow, _elementInColumn);
    UpdatePages();
}

void FlexElementPanelView::AddElement(const std::shared_ptr<Element>& element) {
    if (!element || !_c.lastUsingElementsService) return;
    _c.lastUsingElementsService->PushLastUsingElement(element->Name);
    UpdatePages();
}

void FlexElementPanelView::AddRandomElements() {
    if (!_c.elementService || !_c.lastUsingElementsService) return;
    // Asks for one page's worth and pushes all the names before a single rebuild, instead of
    // rebuilding for each element.
    for (const auto& element : _c.elementService->GetRandomElements(_elementInRow * _elementInColumn))
        if (element) _c.lastUsingElementsService->PushLastUsingElement(element->Name);
    UpdatePages();
}

int FlexElementPanelView::CurrentPage() const {
    HorizontalScrollSnap* snap = horizontalScrollSnap.Get();
    return snap ? snap->CurrentPage() : 0;
}

// A call made during a rebuild returns before its work is done, so code reached from Rebuild must
// not count on fresh pages straight after it.
void FlexElementPanelView::UpdatePages() {
    // A page change raised while rebuilding (the view going to the last page left) rebuilds again
    // once this pass is done, instead of inside it.
    if (_updating) {
        _updateAgain = true;
        return;
    }
    _updating = true;
    do {
        // Cleared before the pass, not after it, or a request made during Rebuild would be lost.
        // Several requests in one pass lead to just one more.
        _updateAgain = false;
        Rebuild();
    } while (_updateAgain);
    _updating = false;
}

void FlexElementPanelView::Rebuild() {
    ElementDataSource* source = _c.lastUsingElements.get();
    // The second argument of GetElements is the last index, not a length; an empty list would make
    // it -1, so the call is skipped then.
    const int count = source ? source->GetElementsCount({}) : 0;
    const auto elements =
        source && count > 0 ? source->GetElements(0, count - 1, {}) : std::vector<std::shared_ptr<Element>>{};
    const int perPage = _elementInRow * _elementInColumn;
    // Rounds up: at 10 per page, 21 elements give 30 / 10 = 3 pages, 20 give 29 / 10 = 2, and none
    // give 9 / 10 = 0.
    const int pagesCount = (count + perPage - 1) / perPage;
    _pagesCount = pagesCount;

    for (int i = 0; i < pagesCount; ++i) {
        // AddPage appends to both vectors, so the dot at the same index exists as well.
        if (i >= static_cast<int>(_flexElementPanelViews.size())) AddPage();
        if (FlexElementPageView* page = _flexElementPanelViews[i].Get()) page->Object().SetActive(true);
        if (Toggle* toggle = _toggleButtons[i].Get()) toggle->Object().SetActive(true);
    }
    // Hidden before the pages are filled, so that the view can come back to the last page left.
    for (std::size_t i = static_cast<std::size_t>(pagesCount); i < _flexElementPanelViews.size(); ++i) {
        if (FlexElementPageView* page = _flexElementPanelViews[i].Get()) page->Object().SetActive(false);
        if (Toggle* toggle = _toggleButtons[i].Get()) toggle->Object().SetActive(false);
    }
    // Has to come before OptimizePages, which asks the scroller for the current page and would
    // otherwise go by pages that were just hidden.
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) snap->UpdateLayout();

    OptimizePages(pagesCount, elements);

    // With no pages the test fails and no dot is touched. Otherwise the dot is brought in line
    // with the page the scroller ended up on.
    const int current = CurrentPage();
    if (current < pagesCount)
        if (Toggle* toggle = _toggleButtons[current].Get()) toggle->SetIsOn(true);
}

// Adds exactly one entry to each vector, even if the page or the dot could not be made; an empty
// entry keeps the indexes of the later ones matched.
void FlexElementPanelView::AddPage() {
    const int index = static_cast<int>(_flexElementPanelViews.size());
    HorizontalScrollSnap* snap = horizontalScrollSnap.Get();
    ScrollRect* scroll = snap ? snap->Object().GetComponent<ScrollRect>() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    FlexElementPageView* page = _c.makePage ? _c.makePage(content) : nullptr;
    if (page) {
        page->Object().SetName("Page" + std::to_string(index));
        // The page needs its rectangle before the next line, because the cell size is computed
        // from it.
        if (snap) snap->UpdateLayout();
        page->SetGridLayoutGroup(_elementInRow, _elementInColumn);
        _pageSubscriptions.push_back(
            page->RemoveElementButton.Subscribe([this](ElementButton* tile) { OnRemove(tile); }));
    }
    _flexElementPanelViews.emplace_back(page);

    Toggle* toggle = nullptr;
    ToggleGroup* group = toggleContainer.Get();
    if (toggleButton && group && _c.container) {
        toggle = InstantiateTemplate<Toggle>(toggleButton, &group->Transform(), *_c.container);
        toggle->Object().SetName("PageToggle" + std::to_string(index));
        toggle->SetGroup(group);
        // The index is captured by value and stays right because entries are never taken out or
        // moved.
        _pageSubscriptions.push_back(
            toggle->onValueChanged.AddListener([this, index](bool isOn) { OnToggle(index, isOn); }));
    }
    _toggleButtons.emplace_back(toggle);
}

// Limits the tiles in use to three pages at most. On page 3 of 6 (counting from 0), pages 3, 2 and
// 4 are filled and 0, 1 and 5 are emptied.
void FlexElementPanelView::OptimizePages(int pagesCount,
                                         const std::vector<std::shared_ptr<Element>>& elements) {
    const int current = CurrentPage();
    std::vector<int> kept;
    if (current == 0) {
        // Page 1 may not exist; isKept filters it out when there is only one page, and filters out
        // both when there are none.
        kept = {0, 1};
    } else if (current + 1 == pagesCount) {
        kept = {current, current - 1};
    } else {
        kept = {current, current - 1, current + 1};
    }
    const auto isKept = [&](int index) {
        return index < pagesCount && std::find(kept.begin(), kept.end(), index) != kept.end();
    };
    // Emptying comes before filling, so that the pages just left return their tiles to the pool
    // before the pages coming near ask for some.
    for (int i = 0; i < static_cast<int>(_flexElementPanelViews.size()); ++i)
        if (!isKept(i))
            if (FlexElementPageView* page = _flexElementPanelViews[i].Get()) page->Clear();

    const int perPage = _elementInRow * _elementInColumn;
    const int total = static_cast<int>(elements.size());
    for (int k : kept) {
        if (!isKept(k)) continue;
        FlexElementPageView* page = _flexElementPanelViews[k].Get();
        if (!page) continue;
        // Both ends are held to the list: with 24 elements and 10 per page, page 2 takes 20 up to
        // 24. If the source returns fewer elements than it counted, the range shrinks or is empty
        // instead of running past the end.
        const int first = std::min(k * perPage, total);
        const int last = std::min(first + perPage, total);
        page->SetElements({elements.begin() + first, elements.begin() + last});
    }
}

// Removal goes by the element's name. The rebuild may bind the tile to another element or return
// it to the pool, so the tile must not be used after UpdatePages.
void FlexElementPanelView::OnRemove(ElementButton* tile) {
    if (!tile || !tile->GetElement() || !_c.lastUsingElementsService) return;
    if (_c.soundService)
        SoundServiceExtensions::Play(*_c.soundService, GeneralSoundTypes::GeneralButtonClick);
    _c.lastUsingElementsService->RemoveLastUsingElement(tile->GetElement()->Name);
    UpdatePages();
}

// The bounds check covers a page that has no dot. The rebuild then moves the filled pages along
// with the view.
void FlexElementPanelView::OnPageChanged(int page) {
    if (page >= 0 && page < static_cast<int>(_toggleButtons.size()))
        if (Toggle* toggle = _toggleButtons[page].Get()) toggle->SetIsOn(true);
    UpdatePages();
}

// Dots that go off are ignored, since only the one that goes on names a page. The comparison with
// the current page stops dot and scroller from setting each other off in a circle.
void FlexElementPanelView::OnToggle(int index, bool isOn) {
    if (!isOn) return;
    HorizontalScrollSnap* snap = horizontalScrollSnap.Get();
    if (snap && index != snap->CurrentPage()) snap->GoToPage(index);
}

// Lists the tiles page by page; pages away from the one in view have been emptied and add nothing.
std::vector<ElementButton*> FlexElementPanelView::GetElements() const {
    std::vector<ElementButton*> tiles;
    for (const auto& page : _flexElementPanelViews)
        if (page)
            for (ElementButton* tile : page->GetElements())
                tiles.push_back(tile);
    return tiles;
}

// Switches the grid of the page in view on or off. On takes effect at once; off waits a frame so
// that the grid can still place the tiles, which then stay where they are. The page is chosen at
// the start, even if the player swipes during the wait.
Task<> FlexElementPanelView::LayoutSwitcher(bool flag) {
    const int current = CurrentPage();
    if (current >= static_cast<int>(_flexElementPanelViews.size())) co_return;
    ObjectRef<FlexElementPageView> page = _flexElementPanelViews[current];
    if (!page || !page->gridLayoutGroup) co_return;
    if (flag) {
        page->gridLayoutGroup->SetEnabled(true);
        co_return;
    }
    LayoutRebuilder::MarkLayoutForRebuild(page->Transform());
    auto frame = NextFrame(Tasks().Token());
    co_await frame;
    // Page and grid are checked again because either may have gone during that frame.
    if (page && page->gridLayoutGroup) page->gridLayoutGroup->SetEnabled(false);
}

namespace {

constexpr float TitleHeight = 84;
constexpr float DotSize = 28;

Template MakePageToggle() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "PageToggle");
        // The root is 16 larger than the dot each way, so the dot of 28 sits in a clear area of 44
        // that is easier to hit.
        root.Transform().sizeDelta = {DotSize + 16, DotSize + 16};
        TemplateKit::Fill(root, Color::Clear(), true);
        auto& dot = TemplateKit::Anchored(root, "Dot", {0.5f, 0.5f}, {0, 0}, {DotSize, DotSize});
        TemplateKit::Rounded(dot, Theme::PanelBorder.WithAlpha(0.45f), DotSize / 2);
        auto& check = TemplateKit::Anchored(root, "Check", {0.5f, 0.5f}, {0, 0}, {DotSize, DotSize});
        auto& toggle = root.AddComponent<Toggle>();
        // The accent disc is the part the toggle shows when on; it has the size of the dim dot
        // beneath and covers it.
        toggle.graphic = &TemplateKit::Rounded(check, Theme::Accent, DotSize / 2);
        return &root;
    };
}

} // namespace

// Builds the parts and stores them in the view before handing over the services. No page is made
// here.
FlexElementPanelView& FlexElementPanelView::Build(SceneObject& parent, DiContainer& container,
                                                  std::function<Button*()> randomizeButton) {
    auto& root = TemplateKit::Stretched(parent, "FlexElementPanelView");
    TemplateKit::Card(root, Theme::Panel, Theme::PanelRadius);
    auto& view = root.AddComponent<FlexElementPanelView>();
    TemplateKit::Label(TemplateKit::Row(root, "Title", 16, 64, 40, 40), "Recently used", Theme::SmallSize,
                       Theme::TextDim, TextAnchor::MiddleLeft);

    auto& pages = TemplateKit::Stretched(root, "Pages");
    pages.Transform().SetOffsets({8, 8}, {-8, -TitleHeight});
    view.horizontalScrollSnap = &TemplateKit::MakePages(pages).snap;

    // The dots sit in the pages' bottom margin.
    auto& dots = TemplateKit::Anchored(root, "PageToggles", {0.5f, 0}, {0, 36}, {960, DotSize + 16});
    auto& row = dots.AddComponent<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.spacing = 4;
    auto& group = dots.AddComponent<ToggleGroup>();
    // Keeps a tap on the lit dot from turning it off, which would leave no page marked.
    group.allowSwitchOff = false;
    view.toggleContainer = &group;
    view.toggleButton = MakePageToggle();

    auto pageFactory = container.Resolve<FlexElementPageView::Factory>();
    // Sound and settings may be missing, and their users check for that. The container is kept as
    // a bare pointer for making dots later, so it has to outlive the panel.
    view.Construct({.lastUsingElementsService = container.Resolve<ILastUsingElementsService>(),
                    .lastUsingElements = container.Resolve<ElementDataSource>("LastUsingService"),
                    .elementService = container.Resolve<IElementService>(),
                    .soundService = container.TryResolve<ISoundService>(),
                    .settingsService = container.TryResolve<SettingsService>(),
                    .makePage = [pageFactory](RectTransform* parent) { return pageFactory->Create(parent); },
                    .randomizeButton = std::move(randomizeButton),
                    .container = &container});
    // The display tab lays the panel out again at once.
    if (auto layout = container.TryResolve<ElementPanelsLayout>()) {
        // The layout object keeps this callback and may outlive the panel; through the reference,
        // a call after the panel is gone does nothing.
        ObjectRef<FlexElementPanelView> panel = &view;
        layout->setupGrid = [panel](int row, int column) {
            if (FlexElementPanelView* target = panel.Get()) target->SetupGrid(row, column);
        };
    }
    return view;
}
