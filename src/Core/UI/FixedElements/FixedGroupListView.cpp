/*
 * Shows one group as an editable name and pages of tiles, working on its own copy of the group: an
 * edit changes the copy first, then goes to the group service. Show starts the page build as a
 * separate task while it fades the popup in. SetElements returns the old pages to the pool and
 * fills new ones, and a build counter lets a later call overtake one that is still waiting. The
 * scroll position and the page dots drive each other, with silent toggle updates so that they do
 * not loop.
 */
#include "Core/UI/FixedElements/FixedGroupListView.h"

#include <algorithm>
#include <optional>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementsTooltips.h"
#include "Core/UI/FixedElements/FixedGroupPageView.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/InputSystem.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Toggle.h"
#include "Platform/UI/UIContext.h"
#include "Service/Elements/IElementService.h"

using namespace Platform;

namespace {

// Rounds up: 10 names give 1 page, 11 give 2, and an empty group gives 0.
int PagesFor(std::size_t names) {
    const auto perPage = static_cast<std::size_t>(FixedGroupListView::ElementsPerPage);
    return static_cast<int>((names + perPage - 1) / perPage);
}

} // namespace

void FixedGroupListView::Construct(
    std::shared_ptr<IElementService> elementService, std::function<PreparingDeskView*()> preparingDeskView,
    std::shared_ptr<FixedGroupPageViewPool> pagePool, std::shared_ptr<FixedGroupService> fixedGroupService,
    std::function<void(ElementButton&, std::function<void()>)> showElementTooltip) {
    _elementService = std::move(elementService);
    _preparingDeskView = std::move(preparingDeskView);
    _pagePool = std::move(pagePool);
    _fixedGroupService = std::move(fixedGroupService);
    _showElementTooltip = std::move(showElementTooltip);
    // Starts transparent, so the first Show has something to fade in from.
    if (canvasGroup) canvasGroup->alpha = 0;
    if (horizontalScrollSnap)
        _pageChanged =
            horizontalScrollSnap->onPageChanged.AddListener([this](int page) { PageChanged(page); });
    if (closeButton)
        _closeClick = closeButton->onClick.AddListener([this] { Tasks().Start(Hide(), "hide group"); });
}

bool FixedGroupListView::IsShown() const {
    return Object().activeSelf();
}

Task<> FixedGroupListView::Show(FixedGroup fixedGroup, bool focusOnRename) {
    if (InputField* field = groupName.Get()) {
        // _fixedGroup still holds the group shown before. The old listener goes first and the text
        // is set silently, because otherwise filling the field would run OnNameChanged and store
        // the new name in the previous group's slot.
        _nameChanged.Unsubscribe();
        field->onValueChanged.RemoveAllListeners();
        field->SetTextWithoutNotify(fixedGroup.name);
        _nameChanged =
            field->onValueChanged.AddListener([this](const std::string& text) { OnNameChanged(text); });
    }
    // Set here as well as in SetElements, so an edit of the name finds the right group however
    // soon the started task runs. This is a copy because the parameter is moved from below.
    _fixedGroup = fixedGroup;
    Object().SetActive(true);
    Tasks().Start(SetElements(std::move(fixedGroup), 0), "group pages");
    co_await Fade(1);
    if (focusOnRename) FocusOnRename();
}

Task<> FixedGroupListView::Hide() {
    if (_keyboard) _keyboard->SetActive(false);
    // The object stays active until the fade ends, as switching it off first would make the popup
    // vanish at once. IsShown therefore stays true during the fade out.
    co_await Fade(0);
    Object().SetActive(false);
}

Task<> FixedGroupListView::Fade(float to) {
    CanvasGroup* group = canvasGroup.Get();
    // Without a canvas group there is nothing to wait for, and Show and Hide go straight on to
    // their remaining steps.
    if (!group) co_return;
    auto tween = UITweens::Fade(*group, to, FadeDuration);
    co_await tween.AwaitCompletion();
}

void FixedGroupListView::OnNameChanged(const std::string& text) {
    _fixedGroup.name = text;
    // The group's own index picks the slot that is written, so Show must be given a group whose
    // index is the slot it is stored for.
    if (_fixedGroupService) _fixedGroupService->SetFixedGroup(_fixedGroup.index, _fixedGroup, true);
}

void FixedGroupListView::FocusOnRename() {
    InputField* field = groupName.Get();
    if (!field) return;
    // The screen keyboard is optional: where no panel is found, the field is still activated
    // below.
    if (ScreenKeyboardPanel* panel = ScreenKeyboardPanel::Find(Object())) {
        _keyboard =
            panel->Open(field->GetText(),
                        {.type = ScreenKeyboardType::Default, .autocorrection = false, .multiline = false});
        _keyboard->SetActive(true);
        _keyboard->Bind(*field);
    }
    field->ActivateInputField();
}

Task<> FixedGroupListView::SetElements(FixedGroup fixedGroup, int pageIndex) {
    _fixedGroup = std::move(fixedGroup);
    // Each call takes a number before it can wait. If calls 1 and 2 both wait for the scroll snap,
    // call 1 wakes to find _build at 2 and leaves, so only the newest group is laid out. Nothing
    // is awaited after that check, so two builds cannot mix their pages.
    const int build = ++_build;
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get(); snap && !snap->HasStarted()) {
        // The condition holds an ObjectRef, not the raw pointer, so a snap destroyed during the
        // wait ends the wait instead of being read.
        auto started =
            WaitUntil([snap = ObjectRef<HorizontalScrollSnap>(snap)] { return !snap || snap->HasStarted(); },
                      Tasks().Token());
        co_await started;
    }
    // A newer build has the pages now.
    if (build != _build) co_return;

    std::vector<std::shared_ptr<Element>> elements;
    elements.reserve(_fixedGroup.elements.size());
    // A name without an element still takes a place as null. Tile places must match positions in
    // _fixedGroup.elements, because RemoveElement erases by position.
    for (const auto& name : _fixedGroup.elements)
        elements.push_back(_elementService ? _elementService->GetElement(name) : nullptr);

    // Old pages go back before new ones are taken, so the pool can hand the same pages out again.
    for (const auto& page : _pages)
        if (page && _pagePool) _pagePool->Despawn(*page);
    _pages.clear();

    const int pageCount = PagesFor(elements.size());
    SceneObject* parent = pagesParent.Get();
    for (int i = 0; parent && _pagePool && i < pageCount; ++i) {
        FixedGroupPageView* page = _pagePool->Spawn(parent->Transform());
        if (!page) break;
        // The desk is looked up at the tap, not during the build; if there is none by then, the
        // tap does nothing.
        page->SetClickAction([desk = _preparingDeskView](std::shared_ptr<Element> element) {
            if (PreparingDeskView* view = desk ? desk() : nullptr) view->AddElement(element);
        });
        // With 23 elements, page 2 starts at 20 and ends at min(23, 30) = 23, so it shows three
        // tiles.
        const auto first = static_cast<std::size_t>(i * ElementsPerPage);
        const auto last = std::min(elements.size(), first + ElementsPerPage);
        page->SetElements({elements.begin() + static_cast<std::ptrdiff_t>(first),
                           elements.begin() + static_cast<std::ptrdiff_t>(last)});
        page->SetLongPressAction([this](ElementButton& tile) { ShowElementTooltip(tile); });
        _pages.emplace_back(page);
    }

    // Counts the pages really made, which can be fewer than pageCount when the pool runs out.
    SetToggles(static_cast<int>(_pages.size()));
    if (HorizontalScrollSnap* snap = horizontalScrollSnap.Get()) {
        // The layout has to take in the new pages before the jump to one of them. The dots are
        // then set by hand, so the right one is lit even if the jump raises no page event.
        snap->UpdateLayout();
        snap->GoToPage(pageIndex, false);
        PageChanged(snap->CurrentPage());
    }
}

void FixedGroupListView::SetToggles(int count) {
    _toggleListeners.clear();
    for (const auto& toggle : _toggles)
        if (toggle) toggle->Object().Destroy();
    _toggles.clear();
    SceneObject* container = toggleContainer.Get();
    if (!container || !togglePrefab || !_diContainer) return;
    for (int i = 0; i < count; ++i) {
        auto* toggle = InstantiateTemplate<Toggle>(togglePrefab, &container->Transform(), *_diContainer);
        toggle->SetIsOnWithoutNotify(i == 0);
        _toggleListeners.push_back(toggle->onValueChanged.AddListener([this, i](bool isOn) {
            HorizontalScrollSnap* snap = horizontalScrollSnap.Get();
            // Acts only when a dot is switched on for another page, so the dot of the current page
            // starts no scroll.
            if (isOn && snap && snap->CurrentPage() != i) snap->GoToPage(i);
        }));
        _toggles.emplace_back(toggle);
    }
}

void FixedGroupListView::PageChanged(int index) {
    // Silent changes keep the dots' own listeners from calling GoToPage in answer to a scroll. An
    // index without a dot leaves them all off.
    for (const auto& toggle : _toggles)
        if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (index >= 0 && index < static_cast<int>(_toggles.size()))
        if (Toggle* toggle = _toggles[static_cast<std::size_t>(index)].Get())
            toggle->SetIsOnWithoutNotify(true);
}

void FixedGroupListView::ShowElementTooltip(ElementButton& elementButton) {
    if (!_showElementTooltip) return;
    // The remove action runs later, when the tile may be gone; the reference then reads as null
    // and nothing is removed.
    ObjectRef<ElementButton> tile(&elementButton);
    _showElementTooltip(elementButton, [this, tile] {
        if (ElementButton* target = tile.Get()) Tasks().Start(RemoveElement(*target), "remove from group");
    });
}

Task<> FixedGroupListView::RemoveElement(ElementButton& elementButton) {
    // By the tile's place, so a name the player no longer owns (a "???" tile) can go too.
    std::optional<std::size_t> position;
    // The third tile of the second page gives 1 * 10 + 2 = 12. A tile that is on none of the
    // pages, or lies past the end of the group, removes nothing.
    for (std::size_t p = 0; p < _pages.size() && !position; ++p)
        if (FixedGroupPageView* page = _pages[p].Get())
            for (std::size_t t = 0; t < page->elementButtons.size(); ++t)
                if (page->elementButtons[t] == &elementButton) position = p * ElementsPerPage + t;
    if (!position || *position >= _fixedGroup.elements.size()) co_return;
    _fixedGroup.elements.erase(_fixedGroup.elements.begin() + static_cast<std::ptrdiff_t>(*position));
    if (_fixedGroupService) _fixedGroupService->SetFixedGroup(_fixedGroup.index, _fixedGroup, true);
    const int current = horizontalScrollSnap ? horizontalScrollSnap->CurrentPage() : 0;
    // Steps back when the last page has emptied: with 11 names and page 1 showing, removal leaves
    // 10 names on one page, so page 0 is shown. Page 0 stays 0 even when no names are left.
    const int page = current >= PagesFor(_fixedGroup.elements.size()) && current > 0 ? current - 1 : current;
    auto rebuild = SetElements(_fixedGroup, page);
    co_await rebuild;
}

FixedGroupListView& FixedGroupListView::Build(SceneObject& parent, DiContainer& container,
                                              std::function<PreparingDeskView*()> preparingDeskView) {
    auto& root = TemplateKit::Stretched(parent, "FixedGroupListView");
    auto& view = root.AddComponent<FixedGroupListView>();
    // Needed before the first SetToggles, which makes no dots without it. The view keeps this
    // pointer and the tooltip action below keeps a reference, so the container must outlive the
    // view.
    view._diContainer = &container;
    view.canvasGroup = &root.AddComponent<CanvasGroup>();
    TemplateKit::Fill(root, Theme::Backdrop, true);

    auto& panel = TemplateKit::Anchored(root, "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 880});
    TemplateKit::Card(panel, Theme::Panel, Theme::PanelRadius);
    auto& name = TemplateKit::Row(panel, "GroupName", 40, 120, 40, 184);
    view.groupName = &TemplateKit::MakeInputField(name, "Group name", Theme::BodySize);
    auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-100, -100}, {120, 120});
    view.closeButton = &TemplateKit::MakeButton(close, Theme::ButtonFace, "\u2715", Theme::BodySize);

    auto& scroll = TemplateKit::Row(panel, "Pages", 200, 560, 40, 40);
    const auto pages = TemplateKit::MakePages(scroll);
    view.horizontalScrollSnap = &pages.snap;
    view.pagesParent = &pages.content;

    auto& dots = TemplateKit::Row(panel, "Toggles", 784, 56, 40, 40);
    auto& layout = dots.AddComponent<HorizontalLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;
    layout.spacing = 16;
    layout.childControlWidth = layout.childControlHeight = false;
    view.toggleContainer = &dots;
    view.togglePrefab = [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& dot = TemplateKit::Root(parent, "PageDot");
        dot.Transform().sizeDelta = {40, 40};
        // A 40 wide dot with radius 20 is a circle; the mark, inset by 6 on each side, is 28 wide,
        // so radius 14 makes it a circle too.
        TemplateKit::Rounded(dot, Theme::PanelBorder.WithAlpha(0.4f), 20, true);
        auto& check = TemplateKit::Stretched(dot, "Check", 6);
        auto& toggle = dot.AddComponent<Toggle>();
        Graphic& mark = TemplateKit::Rounded(check, Theme::Accent, 14);
        toggle.graphic = &mark;
        return &dot;
    };

    view.Construct(container.Resolve<IElementService>(), std::move(preparingDeskView),
                   container.Resolve<FixedGroupPageViewPool>(), container.Resolve<FixedGroupService>(),
                   [&container](ElementButton& tile, std::function<void()> removeAction) {
                       ShowGroupElementTooltip(container, tile, std::move(removeAction));
                   });
    root.SetActive(false);
    return view;
}
