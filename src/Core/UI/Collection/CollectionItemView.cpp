/*
 * Shows one element as a row that is built once and rebound many times. MakeTemplate builds the
 * nodes, hands them to the view and passes in the tile factory. Initialize then binds an element,
 * making the tile the first time and reusing it afterwards. A press of the add button swaps it for
 * a tick, and the next Initialize swaps it back.
 */
#include "Core/UI/Collection/CollectionItemView.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/ElementText.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void CollectionItemView::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory) {
    _elementButtonFactory = std::move(elementButtonFactory);
}

// Null while the row has no data, and also when the bound item is itself null, so callers have to
// test the result.
std::shared_ptr<Element> CollectionItemView::ElementData() const {
    const auto* data = Data();
    return data ? data->Item() : nullptr;
}

// The tick is a listener of its own, apart from those that act on the element, so it appears
// without waiting for their outcome.
void CollectionItemView::Start() {
    if (addElementButton) _addListener = addElementButton->onClick.AddListener([this] { ShowMark(); });
}

void CollectionItemView::ShowMark() {
    // Hiding the button also keeps the same element from being added again from this row until the
    // next Initialize.
    if (addElementButton) addElementButton->Object().SetActive(false);
    if (!mark) return;
    // Shrunk before it is activated, so the tick is not seen at full size before it grows.
    mark->Transform().localScale = {0, 0};
    mark->SetActive(true);
    // Ends an earlier run first, so two tweens do not drive the same scale.
    _markTween.Kill();
    if (TweenManager* tweens = SceneTweens::Find(Object())) {
        _markTween = RectTransformTweens::Scale(*tweens, mark->Transform(), 1.f, MarkDuration);
        _markTween.SetEase(Ease::OutBack);
    } else {
        // With no tween manager nothing would grow the tick from zero, so it gets its full size at
        // once.
        mark->Transform().localScale = {1, 1};
    }
}

void CollectionItemView::Initialize(const PooledData<std::shared_ptr<Element>>& data) {
    const std::shared_ptr<Element>& element = data.Item();
    // The tile is made on the first bind, when there is an element to give it. If the factory or
    // the container node is absent, the row goes without a tile and the next bind tries again.
    if (!_elementButton) {
        if (_elementButtonFactory && elementImageContainer) {
            _elementButton = _elementButtonFactory->Create(&elementImageContainer->Transform(), element);
            // The row has its own name label and buttons, so the tile serves as a picture: no text
            // and no clicks.
            _elementButton->TextSwitch(false);
            _elementButton->SetInteractable(false);
        }
    } else {
        // Plays only on a rebind; the first bind just creates the tile.
        _elementButton->Tasks().Start(_elementButton->PlayShowAnimation(), "show a collection tile");
        _elementButton->SetElement(element);
    }
    if (element && elementText) elementText->SetElementRarity(*element);
    if (elementNameText) elementNameText->text = element ? TextInfo::ToTitleCase(element->Name) : "";
    if (categoryNameText) {
        std::string categories;
        // The separator is added only once the string has content: "A" then "B" gives "A, B", and
        // a null element or an empty list gives an empty line.
        if (element)
            for (const auto& name : element->CategoryNames)
                categories += (categories.empty() ? "" : ", ") + name;
        categoryNameText->text = categories;
    }
    // The row may be rebound while the previous element's tick is still growing, so the tween is
    // stopped and both the tick and the button go back to their starting state.
    _markTween.Kill();
    if (mark) mark->SetActive(false);
    if (addElementButton) addElementButton->Object().SetActive(true);
    if (firstEverTransform) firstEverTransform->SetActive(element && element->FirstEver);
}

namespace {

constexpr float RowWidth = 960;
constexpr float ButtonSize = 120, ButtonGap = 16, ButtonsRight = 24;
// Texts start here, which leaves 960 - 24 - 360 - 32 - 16 - 224 = 304 for TextWidth.
constexpr float TextLeft = 224;
// The name and categories end before the leftmost of the three buttons.
constexpr float TextWidth = RowWidth - ButtonsRight - 3 * ButtonSize - 2 * ButtonGap - ButtonGap - TextLeft;

// A small button of the row's right edge, `slot` places from the right.
Button& RowButton(SceneObject& row, const char* name, int slot, const char* caption, Color face) {
    constexpr float Size = ButtonSize;
    // Each slot moves 136 further left: slot 0 sits at -24, slot 1 at -160 and slot 2 at -296.
    auto& object = TemplateKit::Anchored(row, name, {1, 0.5f}, {-ButtonsRight - slot * (Size + ButtonGap), 0},
                                         {Size, Size});
    // A pivot on the right edge makes the offset measure to the button's right side, which the
    // slot arithmetic relies on.
    object.Transform().pivot = {1, 0.5f};
    return TemplateKit::MakeButton(object, face, caption, Theme::SmallSize);
}

// The rarity label: the rarity's name on its colours, as the tiles' name labels are drawn.
ElementText& RarityLabel(SceneObject& row, DiContainer& container) {
    auto& label = TemplateKit::Anchored(row, "ElementText", {0, 0}, {TextLeft, 24}, {220, 52});
    label.Transform().pivot = {0, 0};
    auto& text = label.AddComponent<ElementText>();
    text.backgroundText =
        &TemplateKit::Rounded(TemplateKit::Stretched(label, "Background"), Color::White(), 16);
    // Inset by 3 with a smaller radius, so the plate behind it shows as a thin rim.
    text.innerBackgroundText =
        &TemplateKit::Rounded(TemplateKit::Stretched(label, "InnerBackground", 3), Color::White(), 14);
    auto& frame = TemplateKit::Stretched(label, "Frame", 4);
    text.parentRectTransform = &frame;
    auto& caption = TemplateKit::Label(TemplateKit::Stretched(frame, "Text"), "", 26, Color::White());
    caption.fontStyle = FontStyle::Bold;
    caption.supportRichText = false;
    text.textComponent = &caption;
    text.Construct(container.Resolve<IElementViewConfig>());
    return text;
}

} // namespace

// The builder captures nothing and takes what it needs from its arguments, so one template can
// make many rows. A row made without a parent is put under the root canvas.
Template CollectionItemView::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = parent ? TemplateKit::Root(parent, "CollectionItemView")
                            : container.Resolve<RootCanvas>()->Object().CreateChild("CollectionItemView");
        root.Transform().sizeDelta = {RowWidth, 200};
        auto& row = root.AddComponent<CollectionItemView>();
        TemplateKit::Rounded(TemplateKit::Stretched(root, "Background", 4), Theme::Field, Theme::Radius);

        auto& tile = TemplateKit::Anchored(root, "ElementImageContainer", {0, 0.5f}, {24, 0}, {160, 180});
        // Scaling works around the pivot, so the tile keeps its left edge at 24 and shrinks to
        // about 131 by 148, inside the row's height of 200.
        tile.Transform().pivot = {0, 0.5f};
        tile.Transform().localScale = {0.82f, 0.82f}; // the tile's own size, in the row's height
        row.elementImageContainer = &tile;

        // A long name takes two lines or a smaller size rather than running under the buttons.
        auto& name = TemplateKit::Anchored(root, "ElementNameText", {0, 1}, {TextLeft, -12}, {TextWidth, 72});
        name.Transform().pivot = {0, 1};
        row.elementNameText =
            &TemplateKit::Label(name, "", Theme::BodySize, Theme::Text, TextAnchor::MiddleLeft);
        row.elementNameText->fontStyle = FontStyle::Bold;
        row.elementNameText->supportRichText = false;
        row.elementNameText->resizeTextForBestFit = true;
        row.elementNameText->resizeTextMinSize = 16;
        auto& categories =
            TemplateKit::Anchored(root, "CategoryNameText", {0, 1}, {TextLeft, -84}, {TextWidth, 36});
        categories.Transform().pivot = {0, 1};
        row.categoryNameText =
            &TemplateKit::Label(categories, "", Theme::SmallSize - 6, Theme::TextDim, TextAnchor::MiddleLeft);
        row.categoryNameText->supportRichText = false;
        // Keeps the categories on one line, since the 36 high box has no room for a second; best
        // fit may shrink them down to size 16.
        row.categoryNameText->horizontalOverflow = HorizontalWrapMode::Overflow;
        row.categoryNameText->resizeTextForBestFit = true;
        row.categoryNameText->resizeTextMinSize = 16;
        row.elementText = &RarityLabel(root, container);

        auto& first = TemplateKit::Anchored(root, "FirstEver", {0, 1}, {168, -12}, {52, 52});
        TemplateKit::Label(first, "\u2605", 44, Theme::StarLit).fontStyle = FontStyle::Bold;
        // Hidden until Initialize binds an element whose FirstEver is set.
        first.SetActive(false);
        row.firstEverTransform = &first;

        row.reportButton = &RowButton(root, "ReportButton", 0, "Rate", Theme::ButtonFace);
        row.addElementButton = &RowButton(root, "AddElementButton", 1, "+", Theme::Accent);
        row.showElementInfoButton = &RowButton(root, "ShowElementInfoButton", 2, "i", Theme::ButtonFace);
        // The offset comes to -24 - 120 - 16 = -160, the same as slot 1, so the tick lands exactly
        // where the add button was. Moving that button to another slot means changing this too.
        auto& mark = TemplateKit::Anchored(
            root, "Mark", {1, 0.5f}, {-ButtonsRight - ButtonSize - ButtonGap, 0}, {ButtonSize, ButtonSize});
        mark.Transform().pivot = {1, 0.5f};
        TemplateKit::Label(mark, "\u2714", 72, Theme::Accent).fontStyle = FontStyle::Bold;
        mark.SetActive(false);
        row.mark = &mark;

        // Needed before the first Initialize, which makes no tile without the factory.
        row.Construct(container.Resolve<IElementButtonFactory>());
        return &root;
    };
}
