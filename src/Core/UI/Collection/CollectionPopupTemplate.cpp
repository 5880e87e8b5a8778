// The collection popup's screen template.
#include "Core/PooledScroll/ListScrollBehaviour.h"
#include "Core/UI/Collection/CategoryItemView.h"
#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionPopup.h"
#include "Core/UI/Collection/StatCell.h"
#include "Core/UI/CommonUI/ShowWhen.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementTally.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// The tops below are distances from the panel's upper edge. The counters take 140 to 220, the
// rarity cells 232 to 352 and the search row 376 to 496, so the list can start at 520. A taller
// row means moving those under it.
constexpr Vector2 PanelSize{1040, 1800};
constexpr float Inner = PanelSize.x - 2 * Theme::Margin;
constexpr float CountersTop = 140;
constexpr float StatsTop = 232;
constexpr float SearchTop = 376;
// Not the same as CollectionPopup::ListTop, which is a scroll position. The free functions here
// see this one; inside the class's own methods the plain name means the other.
constexpr float ListTop = 520;
constexpr float RowHeight = 200;
constexpr float RowSpacing = 16;
// The height left between the list's top and the bottom margin. The category panel takes it as its
// own height, so it covers the list area exactly when open.
constexpr float ListHeight = PanelSize.y - ListTop - Theme::Margin;
constexpr const char* EmptyListText = "No elements match the search and filters.";

// The pivot sits at the middle of the left edge, so left is where the label begins and not its
// centre. The text stays empty until SetUp has the player record.
Text& CounterLabel(SceneObject& row, const char* name, float left, float width) {
    auto& object = TemplateKit::Anchored(row, name, {0, 0.5f}, {left, 0}, {width, 80});
    object.Transform().pivot = {0, 0.5f};
    return TemplateKit::Label(object, "", Theme::SmallSize, Theme::TextDim, TextAnchor::MiddleLeft);
}

void BuildCounters(SceneObject& panel, CollectionPopup& popup) {
    auto& row = TemplateKit::Row(panel, "Counters", CountersTop, 80, Theme::Margin, Theme::Margin);
    const float third = Inner / 3;
    popup.mergeCountText = &CounterLabel(row, "MergeCountText", 0, third);
    popup.elementCountText = &CounterLabel(row, "ElementCountText", third, third);
    // The last third hangs from the right end of the row: with anchor and pivot both at the right
    // edge, offset 0 makes it flush. It is a button because the counter also switches the
    // first-ever filter.
    auto& first = TemplateKit::Anchored(row, "FirstEverButton", {1, 0.5f}, {0, 0}, {third, 80});
    first.Transform().pivot = {1, 0.5f};
    popup.firstEverButton = &TemplateKit::MakeButton(first, Theme::Field);
    auto& text =
        TemplateKit::Label(TemplateKit::Stretched(first, "Text", 8), "", Theme::SmallSize, Theme::Accent);
    text.supportRichText = false;
    popup.firstEverText = &text;
}

// Makes an empty row and stores the cell template; the popup adds the cells once its tally is
// refreshed.
void BuildStats(SceneObject& panel, CollectionPopup& popup) {
    auto& stats =
        TemplateKit::Row(panel, "StatTopContainer", StatsTop, 120, Theme::Margin / 2, Theme::Margin / 2);
    auto& group = stats.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 8;
    group.childControlWidth = true;
    group.childControlHeight = true;
    // Spare width is not shared out, so cells can keep the preferred widths that
    // AddRarityStatButton gives them, 240 or 185, centred as a group.
    group.childForceExpandWidth = false;
    group.childAlignment = TextAnchor::MiddleCenter;
    popup.statTopContainer = &stats;
    popup.statCellTemplate = StatCell::MakeTemplate();
}

void BuildSearch(SceneObject& panel, CollectionPopup& popup) {
    auto& row = TemplateKit::Row(panel, "Search", SearchTop, 120, Theme::Margin, Theme::Margin);
    constexpr float CategoryWidth = 300;
    auto& field = TemplateKit::Stretched(row, "SearchInputField");
    // Leaves 324 units free on the right: 300 for the category button and a gap of 24.
    field.Transform().SetOffsets({0, 0}, {-(CategoryWidth + 24), 0});
    popup.searchInputField =
        &TemplateKit::MakeInputField<SearchInputField>(field, "Search elements", Theme::BodySize - 4);

    auto& button = TemplateKit::Anchored(row, "CategoryButton", {1, 0.5f}, {0, 0}, {CategoryWidth, 120});
    button.Transform().pivot = {1, 0.5f};
    popup.categoryButton =
        &TemplateKit::MakeButton(button, Theme::ButtonFace, "Categories", Theme::SmallSize + 2);
    // Anchor and pivot are both the top right corner, so the offset of 12 pushes the badge that
    // far beyond the button's corner. The radius 32 is half its side and makes it round.
    auto& badge = TemplateKit::Anchored(button, "Badge", {1, 1}, {12, 12}, {64, 64});
    badge.Transform().pivot = {1, 1};
    TemplateKit::Rounded(badge, Theme::Error, 32);
    // The label has to stay a direct child of the badge, because the popup shows and hides the
    // badge as the title's parent.
    auto& count = TemplateKit::Label(TemplateKit::Stretched(badge, "CategoryTitle"), "", Theme::SmallSize - 2,
                                     Color::White());
    count.fontStyle = FontStyle::Bold;
    popup.categoryTitle = &count;
    // Hidden from the start, as no chip is selected before the popup has made any.
    badge.SetActive(false);
}

void BuildList(SceneObject& panel, CollectionPopup& popup, DiContainer& container) {
    auto& view = TemplateKit::Stretched(panel, "CollectionScrollRect");
    view.Transform().SetOffsets({Theme::Margin, Theme::Margin}, {-Theme::Margin, -ListTop});
    TemplateKit::Fill(view, Theme::Clear, true);
    const auto rows = TemplateKit::MakeVerticalList(view, RowSpacing);
    rows.scrollRect.movementType = ScrollRect::MovementType::Clamped;
    popup.collectionScrollRect = &rows.scrollRect;

    auto& list = view.AddComponent<ListScrollBehaviour>();
    list.SetScrollRect(&rows.scrollRect);
    list.SetContentGroup(&rows.group);
    // Each row is as wide as the list and 200 high; with the 16 of spacing, one row starts 216
    // after the one before it.
    list.SetObjectSize({Inner, RowHeight});
    auto& provider = view.AddComponent<CollectionDataProvider>();
    provider.collectionScroll = &list;
    // Both are looked up at the tap: the main screen's panel need not exist when the popup is made.
    DiContainer* services = &container;
    // The two lookups keep a plain pointer to the container, which must outlive the provider. They
    // return null when nothing is registered, and otherwise a pointer that does not own its
    // object: the temporary shared_ptr ends with the call, so something else must keep the object
    // alive.
    provider.Construct(
        {.elements = container.Resolve<IElementService>(),
         .rowFactory = CollectionDataProvider::RowFactory(container),
         .soundService = container.TryResolve<ISoundService>(),
         .popupHub = [services] { return services->TryResolve<PopupHub>().get(); },
         .flexElementPanelView = [services] { return services->TryResolve<FlexElementPanelView>().get(); }});
    popup.collectionDataProvider = &provider;

    // An empty result says so instead of leaving blank space.
    auto& empty =
        TemplateKit::Row(panel, "EmptyText", ListTop + Theme::Margin, 120, Theme::Margin, Theme::Margin);
    TemplateKit::Label(empty, EmptyListText, Theme::BodySize - 4, Theme::TextDim);
    empty.SetActive(false);
    // The watcher sits on the list's view and not on the message, which is itself switched off
    // while there is something to show.
    auto& shown = view.AddComponent<ShowWhen>();
    shown.target = &empty;
    // The count alone is not enough: before the first search it could be zero without meaning "no
    // match", so the message waits for IsSetUp. The references are checked on each call because
    // the condition is kept beyond this function.
    shown.condition = [popupRef = ObjectRef<CollectionPopup>(&popup),
                       providerRef = ObjectRef<CollectionDataProvider>(&provider)] {
        return popupRef && popupRef->IsSetUp() && providerRef && providerRef->ElementsCount() == 0;
    };
}

// The category panel slides over the list from above it; the list's area clips it, so where the
// template puts it (above the area) it is out of sight and out of reach.
void BuildCategories(SceneObject& panel, CollectionPopup& popup) {
    // Has the same offsets as the list's view, so the mask cuts the sliding panel off exactly at
    // the list's edges.
    auto& area = TemplateKit::Stretched(panel, "CategoryArea");
    area.Transform().SetOffsets({Theme::Margin, Theme::Margin}, {-Theme::Margin, -ListTop});
    area.AddComponent<Mask>();
    auto& slide = TemplateKit::Stretched(area, "CategoryContainer");
    // Pins the panel to the top edge of the area, and the offsets then give it the height
    // ListHeight. With the pivot at the top, y = 0 means fully open, which is the first target of
    // CategoryButtonClick.
    slide.Transform().anchorMin = {0, 1};
    slide.Transform().pivot = {0.5f, 1};
    slide.Transform().SetOffsets({0, -ListHeight}, {0, 0});
    // Comes after the offsets, since it moves the panel without changing its size. Raised by its
    // own height plus 64, its lower edge rests 64 above the area.
    slide.Transform().anchoredPosition = {0, ListHeight + 64}; // its shadow too
    TemplateKit::Fill(slide, Theme::Clear, true);              // keeps taps from the list beneath
    TemplateKit::Card(slide, Theme::Panel, Theme::PanelRadius);
    popup.categoryContainer = &slide;

    auto& content = TemplateKit::Stretched(slide, "CategoryContent");
    // Keeps a strip free at the bottom for the two buttons: their height with a margin below and
    // above.
    content.Transform().SetOffsets({Theme::Margin, Theme::ButtonHeight + 2 * Theme::Margin},
                                   {-Theme::Margin, -Theme::Margin});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    // The panel is Inner wide; less the two side margins and two gaps of 16, the rest is split
    // into three columns. The column count and the gap must change together with this sum.
    grid.cellSize = {(Inner - 2 * Theme::Margin - 2 * 16) / 3, 136};
    grid.spacing = {16, 16};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    popup.categoryContent = &content;
    popup.categoryItemTemplate = CategoryItemView::MakeTemplate();

    // Two equal buttons with 24 between them fill the width inside the margins.
    const float half = (Inner - 2 * Theme::Margin - 24) / 2;
    auto& clear = TemplateKit::Anchored(slide, "ClearButton", {0, 0}, {Theme::Margin, Theme::Margin},
                                        {half, Theme::ButtonHeight});
    clear.Transform().pivot = {0, 0};
    popup.clearButton = &TemplateKit::MakeButton(clear, Theme::Field, "Clear");
    // Named for sorting but labelled "Apply": the popup connects it to ApplyCategories, which
    // searches if the choice changed and slides the panel away.
    auto& apply = TemplateKit::Anchored(slide, "SortButton", {1, 0}, {-Theme::Margin, Theme::Margin},
                                        {half, Theme::ButtonHeight});
    apply.Transform().pivot = {1, 0};
    popup.sortButton = &TemplateKit::MakeButton(apply, Theme::ButtonFace, "Apply");
}

} // namespace

// The returned function captures nothing and builds a fresh popup for each call. The builders fill
// the popup's public references, which SetUp later uses to find its controls.
Template CollectionPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "CollectionPopup");
        auto& popup = root.AddComponent<CollectionPopup>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        PopupTemplate::AddTitle(panel, "Collection");
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");
        BuildCounters(panel, popup);
        BuildStats(panel, popup);
        BuildSearch(panel, popup);
        BuildList(panel, popup, container);
        // Built after the list so that the category panel lies over the rows when it slides down.
        BuildCategories(panel, popup);
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
