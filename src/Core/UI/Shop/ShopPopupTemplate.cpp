// The screen templates of the shop and of its cards.
#include <string>

#include "Core/UI/CommonUI/SwitchStateButton.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Shop/ComboProductView.h"
#include "Core/UI/Shop/ElementSkuView.h"
#include "Core/UI/Shop/InfinityEnergyProductView.h"
#include "Core/UI/Shop/PackProductView.h"
#include "Core/UI/Shop/ProductInfoButton.h"
#include "Core/UI/Shop/ShopPopup.h"
#include "Core/UI/Sku/SkuSprites.h"
#include "Core/UI/Sku/SkuViewTemplates.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;

namespace {

// The tab row and the daily bonus row repeat this width as a plain 920, so a change here has to be
// made there too.
constexpr float CardWidth = 920;
constexpr float ButtonWidth = 230, ButtonHeight = 76;

// The parts every card shares: face, title, description, count, price and gold buttons, discount
// badge and info button, laid out right of a picture column `left` wide.
void AddCardParts(SceneObject& root, BaseProductView& card, float left, float height, bool withCount = true) {
    TemplateKit::Card(root, Theme::ButtonFace.WithAlpha(0.35f), Theme::Radius);
    // What is left after the button column and a gap of 24 on each side of it: a left of 190 gives
    // the texts 920 - 190 - 230 - 48 = 452, a left of 24 gives them 618.
    const float textWidth = CardWidth - left - ButtonWidth - 2 * 24;
    card.title = &TemplateKit::Label(TemplateKit::Place(root, "Title", left, 18, textWidth, 56), "",
                                     Theme::BodySize, Theme::Accent, TextAnchor::MiddleLeft);
    card.description = &TemplateKit::Label(TemplateKit::Place(root, "Description", left, 78, textWidth, 44),
                                           "", Theme::SmallSize, Theme::Text, TextAnchor::MiddleLeft);
    // Packs and combos pass false, which leaves card.count unset, so code that fills a card has to
    // allow for a missing count.
    if (withCount)
        card.count = &TemplateKit::Label(TemplateKit::Place(root, "Count", left, 126, textWidth, 44), "",
                                         Theme::SmallSize, Theme::TextDim, TextAnchor::MiddleLeft);
    const float x = CardWidth - ButtonWidth - 24;
    auto& buy = TemplateKit::Place(root, "PurchaseButton", x, 18, ButtonWidth, ButtonHeight);
    card.purchaseButton = &TemplateKit::MakeButton(buy, Theme::HistorySuccessful);
    card.price = &TemplateKit::Label(TemplateKit::Stretched(buy, "Price"), "", Theme::SmallSize, Theme::Text);
    // 18 + 76 + 14 puts this button at 108 and its end at 184. Content that spans the card has to
    // start below that, as the combo's item row does at 190.
    auto& gold = TemplateKit::Place(root, "GoldButton", x, 18 + ButtonHeight + 14, ButtonWidth, ButtonHeight);
    card.goldButton = &TemplateKit::MakeButton(gold, Theme::Accent.WithAlpha(0.85f));
    TemplateKit::Label(TemplateKit::Place(gold, "Coin", 8, 0, 56, ButtonHeight), "\u25CF", Theme::BodySize,
                       Theme::StarLit);
    card.goldPrice =
        &TemplateKit::Label(TemplateKit::Place(gold, "GoldPrice", 60, 0, ButtonWidth - 72, ButtonHeight), "",
                            Theme::SmallSize, Theme::Panel);
    // Measured from the card's height, so 12 units stay free below the badge: it spans 154 to 198
    // on a card of 210 and 414 to 458 on one of 470.
    auto& badge = TemplateKit::Place(root, "DiscountBlock", 12, height - 56, 150, 44);
    TemplateKit::Rounded(badge, Theme::Error, 16);
    card.discountText =
        &TemplateKit::Label(TemplateKit::Stretched(badge, "DiscountText"), "", Theme::SmallSize, Theme::Text);
    badge.SetActive(false);
    card.discountBlock = &badge;
    // Over the picture's corner, so the texts have the width up to the buttons.
    card.productInfoButton = &ProductInfoButton::Build(root, {-(CardWidth - 8 - 64), -8});
}

// A card with a picture on its left.
template <class View> View& PictureCard(RectTransform* parent, const std::string& name, float height) {
    auto& root = TemplateKit::Root(parent, name);
    root.Transform().sizeDelta = {CardWidth, height};
    // The view has to exist before AddCardParts runs, which writes the parts it builds into the
    // view's fields.
    auto& card = root.AddComponent<View>();
    AddCardParts(root, card, 190, height);
    auto& picture = TemplateKit::Place(root, "Icon", 24, 24, 140, 140);
    card.iconImage = &TemplateKit::Fill(picture, Color::White());
    return card;
}

// Returns a function that builds a new card on each run, so one template can serve many cards. The
// popup keeps it as productViewPrefab, and MakeTemplate itself runs it for the gold and plain
// energy cards.
Template ProductViewTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        return &PictureCard<ProductView>(parent, "ProductView", 210).Object();
    };
}

// The amount lies across the flask, not beside it: it spans 30 to 70 within the flask's 0 to 80.
// The root's 88 by 96 equals the grid cell in PackProductViewTemplate, so the two sizes have to
// change together.
Template ElementSkuViewTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        auto& root = TemplateKit::Root(parent, "ElementSkuView");
        root.Transform().sizeDelta = {88, 96};
        auto& view = root.AddComponent<ElementSkuView>();
        view.flaskImage = &TemplateKit::Fill(TemplateKit::Place(root, "Flask", 4, 0, 80, 80), Color::White());
        view.amountText = &TemplateKit::Label(TemplateKit::Place(root, "Amount", 0, 30, 88, 40), "",
                                              Theme::SmallSize, Theme::Panel);
        view.amountText->fontStyle = FontStyle::Bold;
        return &root;
    };
}

Template PackProductViewTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        constexpr float Height = 260;
        auto& root = TemplateKit::Root(parent, "PackProductView");
        root.Transform().sizeDelta = {CardWidth, Height};
        auto& card = root.AddComponent<PackProductView>();
        // There is no picture column, so the texts start at 24 and this template leaves iconImage
        // unset. The count is left out because the flask row takes its place at 130.
        AddCardParts(root, card, 24, Height, false);
        auto& flasks = TemplateKit::Place(root, "ElementSkuContainer", 24, 130, 560, 100);
        auto& grid = flasks.AddComponent<GridLayoutGroup>();
        grid.cellSize = {88, 96};
        grid.spacing = {12, 0};
        // With one fixed row, more flasks lengthen the row instead of wrapping: five need 5 * 88 +
        // 4 * 12 = 488 of the container's 560, six need 588.
        grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 1;
        card.elementSkuContainer = &flasks;
        card.elementSkuViewPrefab = ElementSkuViewTemplate();
        return &root;
    };
}

// Pairs text keys with the shared pictures. Without a renderer the sprite lists are empty, and the
// two index checks then give a null picture instead of reading past the end.
std::vector<ComboIcon> ComboIcons(const SceneObject& object) {
    const SkuSprites& sprites = SkuSprites::Of(object);
    const auto coin = [&](std::size_t i) { return i < sprites.coins.size() ? sprites.coins[i] : nullptr; };
    const auto bolt = [&](std::size_t i) { return i < sprites.bolts.size() ? sprites.bolts[i] : nullptr; };
    return {{"welcome", sprites.gift},
            {"starter", coin(0)},
            {"beginner", coin(1)},
            {"apprentice", coin(2)},
            {"res_small", bolt(0)},
            {"res_medium", bolt(1)},
            {"res_big", bolt(2)},
            {"element_energy", sprites.slot},
            {"custom_15", coin(3)},
            {"custom_20", sprites.hint},
            {"custom_25", sprites.blueprint}};
}

Template ComboProductViewTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        constexpr float Height = 470;
        auto& root = TemplateKit::Root(parent, "ComboProductView");
        root.Transform().sizeDelta = {CardWidth, Height};
        auto& card = root.AddComponent<ComboProductView>();
        AddCardParts(root, card, 190, Height, false);
        auto& picture = TemplateKit::Place(root, "Icon", 24, 24, 140, 140);
        card.icon = &TemplateKit::Fill(picture, Color::White());
        card.icon->sprite = SkuSprites::Of(root).gift;
        // Both fields name the same image, so a sprite set through either one replaces the
        // other's.
        card.iconImage = card.icon;
        card.comboIcons = ComboIcons(root);
        // The items at 0.85 of their large size, side by side.
        const Vector2 cell = SkuViewTemplates::LargeSize * ShopPopup::ComboSkuScale;
        // The row starts below the gold button, so it can run under it and use the card's width
        // less 24 on each side. The card's height of 470 leaves 280 from here down.
        auto& items = TemplateKit::Place(root, "SkuContainer", 24, 190, CardWidth - 48, cell.y);
        auto& grid = items.AddComponent<GridLayoutGroup>();
        grid.cellSize = cell;
        grid.spacing = {16, 0};
        grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 1;
        grid.childAlignment = TextAnchor::MiddleCenter;
        card.skuContainer = &items;
        return &root;
    };
}

// A tab button: a lit face when on, a dim one when off, and its caption.
SwitchStateButton& TabButton(SceneObject& parent, const std::string& name, float x, float width,
                             const std::string& caption) {
    auto& object = TemplateKit::Place(parent, name, x, 0, width, 84);
    TemplateKit::Fill(object, Theme::Clear, true);
    auto& button = object.AddComponent<Button>();
    auto& tab = object.AddComponent<SwitchStateButton>();
    tab.button = &button;
    // Two separate faces for SwitchStateButton to choose between; no choice is made here. The
    // caption is a child of the button itself, not of a face, so hiding either face leaves it in
    // place.
    auto& on = TemplateKit::Stretched(object, "Active");
    TemplateKit::Rounded(on, Theme::Accent, Theme::Radius);
    auto& off = TemplateKit::Stretched(object, "Inactive");
    TemplateKit::Rounded(off, Theme::ButtonFace, Theme::Radius);
    tab.activeState = &on;
    tab.inactiveState = &off;
    TemplateKit::Label(TemplateKit::Stretched(object, "Text"), caption, Theme::SmallSize, Theme::Text);
    return tab;
}

// A scrolled page whose content stacks its cards; returns the content.
SceneObject& Page(SceneObject& pages, const std::string& name, std::vector<ObjectRef<SceneObject>>& list) {
    auto& page = TemplateKit::Stretched(pages, name);
    TemplateKit::Fill(page, Theme::Clear, true);
    const auto rows = TemplateKit::MakeVerticalList(page, 20);
    rows.group.childAlignment = TextAnchor::UpperCenter;
    // Makes the content as tall as its cards and the gaps between them, so the scroll range
    // follows when cards are added or removed.
    auto& fitter = rows.content.Object().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The list keeps the whole page while the caller receives the content inside it, so hiding an
    // entry of the list hides the cards along with their scroll area.
    list.emplace_back(&page);
    return rows.content.Object();
}

} // namespace

// Builds the popup from the outside in: root and view, panel, header rows, tabs, pages, and last
// the cards that are there from the start. On the way it stores the parts in the popup's fields,
// so a part added here reaches the view only once it is assigned to one.
Template ShopPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        constexpr float PanelWidth = 1000, PanelHeight = 1780;
        auto& root = PopupTemplate::MakeRoot(parent, "ShopPopup");
        auto& popup = root.AddComponent<ShopPopup>();
        auto& panel = PopupTemplate::MakePanel(root, {PanelWidth, PanelHeight});
        PopupTemplate::AddTitle(panel, "Shop");
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");

        // The daily bonus's row, shown once the products are.
        auto& row = TemplateKit::Row(panel, "DailyBonusRow", 150, 90, Theme::Margin, Theme::Margin);
        TemplateKit::Rounded(row, Theme::Field, Theme::Radius);
        TemplateKit::Label(TemplateKit::Place(row, "Label", 24, 0, 300, 90), "Daily bonus", Theme::BodySize,
                           Theme::Accent, TextAnchor::MiddleLeft);
        popup.timerText = &TemplateKit::Label(TemplateKit::Place(row, "TimerText", 330, 0, 260, 90), "",
                                              Theme::BodySize, Theme::Text);
        auto& open = TemplateKit::Place(row, "DailyBonusButton", 920 - 24 - 240, 10, 240, 70);
        popup.dailyBonusButton =
            &TemplateKit::MakeButton(open, Theme::HistorySuccessful, "Open", Theme::SmallSize);
        row.SetActive(false);

        // The bonus row ends at 150 + 90 = 240 and the tabs follow after a gap of 24. The offsets
        // are fixed, so the tabs stay here while that row is hidden.
        auto& tabs = TemplateKit::Row(panel, "Tabs", 264, 84, Theme::Margin, Theme::Margin);
        // Runs in step with Categories, which supplies the object names: entry i of both belongs
        // to the same tab, so a new order has to be made in both and in the Page calls below.
        const char* captions[] = {"Combo", "Packs", "Hints", "Energy", "Gold"};
        // Five tabs and four gaps fill the row exactly: (920 - 48) / 5 = 174.4, so the last tab
        // starts at 745.6 and ends at 920.
        constexpr float Gap = 12, TabWidth = (920 - 4 * Gap) / 5;
        for (int i = 0; i < 5; ++i)
            popup.typeSwitchButtons.emplace_back(&TabButton(tabs, std::string(Categories[i]) + "Button",
                                                            i * (TabWidth + Gap), TabWidth, captions[i]));

        auto& pages = TemplateKit::Stretched(panel, "Pages");
        // The tabs end at 264 + 84 = 348, and 372 adds a gap of 24. Moving or resizing the tabs
        // means changing this number as well.
        pages.Transform().SetOffsets({Theme::Margin, Theme::Margin}, {-Theme::Margin, -372});
        // Each call appends to categoryTransforms, so the order of these five lines fixes the
        // index of each page. It matches the order in which the tabs went into typeSwitchButtons.
        popup.comboContainer = &Page(pages, "ComboPage", popup.categoryTransforms);
        popup.packsContainer = &Page(pages, "PacksPage", popup.categoryTransforms);
        popup.hintsContainer = &Page(pages, "HintsPage", popup.categoryTransforms);
        popup.energyContainer = &Page(pages, "EnergyPage", popup.categoryTransforms);
        popup.goldContainer = &Page(pages, "GoldPage", popup.categoryTransforms);

        // Has to be set before the loops below, which build the gold and energy cards from
        // productViewPrefab.
        popup.productViewPrefab = ProductViewTemplate();
        popup.packProductViewPrefab = PackProductViewTemplate();
        popup.comboProductViewPrefab = ComboProductViewTemplate();
        const SkuSprites& sprites = SkuSprites::Of(root);
        popup.tipSprite = sprites.hint;
        popup.bluePrintSprite = sprites.blueprint;

        // The cards the template places: five of gold; three of energy and three of timed
        // infinite energy.
        for (int i = 0; i < 5; ++i) {
            auto& card = *InstantiateTemplate<ProductView>(popup.productViewPrefab,
                                                           &popup.goldContainer->Transform(), container);
            card.iconImage->sprite =
                i < int(sprites.coins.size()) ? sprites.coins[std::min<std::size_t>(i, 3)] : nullptr;
        }
        for (int i = 0; i < 3; ++i) {
            auto& card = *InstantiateTemplate<ProductView>(popup.productViewPrefab,
                                                           &popup.energyContainer->Transform(), container);
            // Card i shows i + 1 bolts; the check lets the cards be built even when no pictures
            // were made.
            card.iconImage->sprite = i < int(sprites.bolts.size()) ? sprites.bolts[i] : nullptr;
        }
        for (int i = 0; i < 3; ++i) {
            auto& card = PictureCard<InfinityEnergyProductView>(&popup.energyContainer->Transform(),
                                                                "InfinityEnergyProductView", 210);
            // No sprite is set on this image: it serves as a plain block in the border colour,
            // with the duration text stretched across it as its child.
            card.iconImage->color = Theme::PanelBorder;
            card.infinityEnergyText =
                &TemplateKit::Label(TemplateKit::Stretched(card.iconImage->Object(), "Duration"), "",
                                    Theme::BodySize, Theme::Text);
            card.infinityEnergyText->fontStyle = FontStyle::Bold;
        }
        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
