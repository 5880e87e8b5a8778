// The hint tree popup's screen template: the hint-charge counter and the close button over a
// scrolled tree (the initial element's holder, the parent rows, the text row), and the hints ad
// button under it; and the templates of a parent row and of a parent cell.
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/Tips/TipCountView.h"
#include "Core/UI/Tips/TipElement.h"
#include "Core/UI/Tips/TipPopup.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

constexpr Vector2 PanelSize{1000, 1560};
// The list area is 60 narrower than the panel, so 940 wide: four cells with their gaps take 4 *
// 190 + 3 * 24 = 832 and fit, five take 1046 and do not.
constexpr Vector2 CellSize{190, 224};
// A cell of 224 leaves 40 of the 264, so 20 above and 20 below it when centred.
constexpr float RowHeight = 264;
constexpr float TextRowHeight = 300;
constexpr float CellSpacing = 24;
constexpr Color CellColor = Color::FromHex(0x1B2138);
// The rows' colours, one after another down the tree.
const TipColors RowColors = std::make_shared<const std::vector<Color>>(std::vector<Color>{
    Color::FromHex(0x2B3566), Color::FromHex(0x3A2D63), Color::FromHex(0x24505E), Color::FromHex(0x4B3A2A)});

// A row of cells centred in `object`.
void CentredCells(SceneObject& object) {
    auto& group = object.AddComponent<HorizontalLayoutGroup>();
    group.spacing = CellSpacing;
    group.childAlignment = TextAnchor::MiddleCenter;
    // Without forced expansion the cells keep together in the middle; with it the spare room would
    // be shared out among them.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
}

void HintIcon(SceneObject& object) {
    TipCountView::HintDisc(object, 34);
}

// Later children are drawn over earlier ones, so the order of creation is the stacking: shadow,
// background, tile place, mark, and the tap area on top. The tile itself is put in later.
SceneObject* MakeCell(RectTransform* parent, DiContainer&) {
    auto& root = TemplateKit::Root(parent, "TipElement");
    root.Transform().sizeDelta = CellSize;
    auto& cell = root.AddComponent<TipElement>();
    cell._defaultColor = CellColor;
    auto& shadow = TemplateKit::Stretched(root, "Shadow");
    // The shadow reaches 6 beyond the background on each side, and a radius larger by the same 6
    // keeps the rim equally wide around the corners.
    cell.shadow = &TemplateKit::Rounded(shadow, CellColor, Theme::Radius + 6);
    cell.background =
        &TemplateKit::Rounded(TemplateKit::Stretched(root, "Background", 6), CellColor, Theme::Radius);
    auto& place = TemplateKit::Stretched(root, "ElementButtonPlace", 14);
    cell.elementButtonPlace = &place;
    auto& mark = TemplateKit::Anchored(root, "Mark", {1, 1}, {-8, -8}, {48, 48});
    // With the pivot in its own top right corner the mark lies wholly inside the cell, from 8 to
    // 56 off the right and top edges; the radius of 24, half its size, makes it round.
    mark.Transform().pivot = {1, 1};
    TemplateKit::Rounded(mark, Theme::HistorySuccessful, 24);
    TemplateKit::Label(TemplateKit::Stretched(mark, "Check"), "\u2713", 30, Color::White()).fontStyle =
        FontStyle::Bold;
    cell.markImage = &mark;
    mark.SetActive(false);
    // Taps anywhere on the cell: its tile lets them through.
    auto& tap = TemplateKit::Stretched(root, "Tap");
    // The transparent fill draws nothing but gives the button a surface that receives taps.
    TemplateKit::Fill(tap, Color::Clear(), true);
    cell.button = &tap.AddComponent<Button>();
    return &root;
}

// A row's common parts: the height it takes in the tree, its fade and its background.
void MakeRowParts(SceneObject& root, TipParentRow& row, float height) {
    // The list controls its children's heights, so the preferred height set here, not sizeDelta,
    // decides how much room a row takes. Changing it moves the rows below.
    auto& layout = root.AddComponent<LayoutElement>();
    layout.SetPreferredHeight(height);
    row.layoutElement = &layout;
    row.canvasGroup = &root.AddComponent<CanvasGroup>();
    row.background = &TemplateKit::Fill(root, Theme::Panel);
}

SceneObject* MakeRow(RectTransform* parent, DiContainer&) {
    auto& root = TemplateKit::Root(parent, "TipParentRow");
    root.Transform().sizeDelta = {0, RowHeight};
    auto& row = root.AddComponent<TipParentRow>();
    MakeRowParts(root, row, RowHeight);
    auto& content = TemplateKit::Stretched(root, "Content");
    CentredCells(content);
    row.content = &content;
    return &root;
}

// Children follow one another down the list in their order, so parent rows added later have to be
// placed before this row to stay above it.
void MakeTextRow(SceneObject& parent, TipPopup& popup) {
    auto& root = parent.CreateChild("TipTextRow");
    root.Transform().sizeDelta = {0, TextRowHeight};
    auto& row = root.AddComponent<TipTextRow>();
    MakeRowParts(root, row, TextRowHeight);
    row.content = &root;
    row.text = &TemplateKit::Label(TemplateKit::Row(root, "Text", 24, 96, Theme::Margin, Theme::Margin), "",
                                   Theme::BodySize, Theme::Text);

    constexpr Vector2 ButtonSize{400, Theme::ButtonHeight};
    // The pivot is the button's centre, so half its height plus 40 leaves its lower edge 40 above
    // the row's.
    const Vector2 at{0, 40 + ButtonSize.y / 2};
    auto place = [&](const std::string& name) -> SceneObject& {
        auto& object = TemplateKit::Anchored(root, name, {0.5f, 0}, at, ButtonSize);
        object.Transform().pivot = {0.5f, 0.5f};
        return object;
    };

    // The three buttons lie on the same spot and just the buy button starts active; code that
    // shows one has to hide the other two.
    auto& buy = place("BuyButton");
    row.buyButton = &TemplateKit::MakeButton(buy, Theme::ButtonFace);
    auto& tip = TemplateKit::Place(buy, "TipIcon", 110, 33, 64, 64);
    HintIcon(tip);
    row.tipIcon = &tip;
    // Takes the same place as the hint icon, so one of the two at a time may be active, depending
    // on what the price is paid in.
    auto& gold = TemplateKit::Place(buy, "GoldIcon", 110, 33, 64, 64);
    TemplateKit::Label(TemplateKit::Stretched(gold, "Coin"), "\u25CF", 60, Theme::StarLit);
    row.goldIcon = &gold;
    gold.SetActive(false);
    auto& amount = TemplateKit::Label(TemplateKit::Place(buy, "AmountText", 190, 0, 180, ButtonSize.y), "",
                                      Theme::BodySize, Color::White(), TextAnchor::MiddleLeft);
    amount.fontStyle = FontStyle::Bold;
    row.amountText = &amount;

    auto& create = place("CreateButton");
    row.createButton = &TemplateKit::MakeButton(create, Theme::HistorySuccessful, "Create");
    create.SetActive(false);
    auto& next = place("ContinueButton");
    row.continueButton = &TemplateKit::MakeButton(next, Theme::ButtonFace, "Continue");
    next.SetActive(false);
    popup.tipTextRow = &row;
}

} // namespace

Template TipPopup::MakeTemplate() {
    // The lambda captures nothing, so each call builds a separate popup; the colour list is shared
    // between them through a pointer to const data.
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "TipPopup");
        auto& popup = root.AddComponent<TipPopup>();
        popup.colors = RowColors;
        popup.tipElementTemplate = MakeCell;
        popup.tipParentRowTemplate = MakeRow;
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);

        // The player's hint charges, top left; the close button, top right.
        auto& counter = TemplateKit::Place(panel, "TipCount", Theme::Margin, 30, 240, 90);
        TemplateKit::Rounded(counter, Theme::Field, Theme::Radius);
        auto& icon = TemplateKit::Place(counter, "TipIcon", 14, 13, 64, 64);
        HintIcon(icon);
        auto& count = TemplateKit::Label(TemplateKit::Place(counter, "TipCountText", 92, 0, 140, 90), "0",
                                         Theme::BodySize, Theme::Text, TextAnchor::MiddleLeft);
        count.fontStyle = FontStyle::Bold;
        popup.tipCountText = &count;
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        // The tree, scrolled up and down.
        auto& scroll = TemplateKit::Place(panel, "ScrollView", 30, 150, PanelSize.x - 60, 1190);
        const auto list = TemplateKit::MakeVerticalList(scroll, 0);
        // Rows get the full width but keep their preferred height, and the size fitter below makes
        // the content as tall as their sum. The first holder, the text row and two parent rows add
        // up to 264 + 300 + 528 = 1092, within the view's 1190; a third parent row makes 1356 and
        // the tree scrolls.
        list.group.childControlWidth = list.group.childControlHeight = true;
        list.group.childForceExpandWidth = true;
        list.group.childForceExpandHeight = false;
        list.scrollRect.movementType = ScrollRect::MovementType::Clamped;
        list.content.Object().AddComponent<ContentSizeFitter>().verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        popup.scrollView = &list.scrollRect;
        popup.contentParent = &list.content.Object();

        auto& first = list.content.Object().CreateChild("FirstElementParent");
        // The fixed height keeps the holder from collapsing while it has no tile.
        first.AddComponent<LayoutElement>().SetPreferredHeight(RowHeight);
        CentredCells(first);
        popup.firstElementParent = &first;
        MakeTextRow(list.content.Object(), popup);

        // The hints ad, under the tree.
        auto& ad = PopupTemplate::AddBottomButton(panel, "WatchAdsButton", "+1");
        popup.watchAdsButton = ad.GetComponent<Button>();
        // Looked up before the icon's label is added below, so the search cannot return that label
        // instead of the caption.
        if (auto* caption = ad.GetComponentInChildren<Text>(true)) popup.watchAdsButtonText = caption;
        TemplateKit::Label(TemplateKit::Place(ad, "AdIcon", 24, 0, 60, Theme::ButtonHeight), "\u25B6", 40,
                           Color::White());
        ad.SetActive(false);
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
