/*
 * Builds, fills and runs the details card of one element. The template creates the object tree and
 * stores references to its parts in the popup, and the factory then hands over the element. Open
 * keeps the card transparent while Fill reads the backend and writes into those parts; a failure
 * there discards the card, whereas a failure to find the discoverer costs only that block. Fill
 * ends by attaching the buttons and adding the categories. Taps that lead to another popup go
 * through popupHub, which is looked up at the moment of the tap because it may be gone by then.
 */
#include "Core/UI/Collection/ElementItemPopup.h"

#include <cctype>
#include <stdexcept>

#include "Core/UI/CommonUI/JoinedText.h"
#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Core/UI/UserProfile/PublicUserProfilePopupParams.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIContext.h"
#include "Platform/UI/Utf8.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Service/Backend/ElementsBackendService.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/Elements/IElementIconService.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sharing/IScreenshotManager.h"
#include "Service/Sharing/ISharingService.h"
#include "Service/Sharing/ShareButton.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// Names past this number are left off the card by FillCategories.
constexpr std::size_t MaxCategories = 4;

// Strips blanks from both ends only, so " hot water " becomes "hot water"; text made of blanks
// alone becomes empty.
std::string Trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which bytes of non-ASCII UTF-8
    // text can be where char is signed.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// Every piece between commas, empty ones included.
std::vector<std::string> SplitAtCommas(const std::string& recipe) {
    // "fire,,water" gives "fire", "" and "water", and an empty recipe gives one empty piece.
    // RecipeTiles depends on this, as an empty piece becomes a parent that is not found.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto comma = recipe.find(',', start);
        pieces.push_back(
            recipe.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// Null for a missing button, so callers test the result before writing to it.
Text* LabelOf(Button* button) {
    return button ? button->Object().GetComponentInChildren<Text>(true) : nullptr;
}

// Textures from the UI context's renderer; the context is not kept, as the card may outlive it.
ElementItemPopup::TextureMaker TexturesOf(DiContainer& container) {
    std::weak_ptr<UIContext> weakUi = container.TryResolve<UIContext>();
    return [weakUi](const ImageData& image) -> std::shared_ptr<Texture> {
        const auto ui = weakUi.lock();
        // With no context or no renderer the maker returns null, and FillPicture then leaves the
        // placeholder in place.
        IRenderer* renderer = ui ? ui->Renderer() : nullptr;
        return renderer ? renderer->CreateTexture(image) : nullptr;
    };
}

} // namespace

// Services are looked up with TryResolve and tested where they are used. Fill gives up without
// elementsBackendService, while FillRecipes and FillCategories merely skip their part when their
// factory is absent.
void ElementItemPopup::InjectServices(DiContainer& container) {
    // This list is matched to the fields of Services by position, so a field added or moved there
    // needs the same change here.
    _services = {container.TryResolve<ElementsBackendService>(),
                 container.TryResolve<IUserService>(),
                 container.TryResolve<ElementCategoryService>(),
                 container.TryResolve<IElementIconService>(),
                 container.TryResolve<ElementCategoryView::Factory>(),
                 container.TryResolve<IElementButtonFactory>(),
                 container.TryResolve<IElementService>(),
                 container.TryResolve<IElementViewConfig>(),
                 std::make_shared<Lazy<FlexElementPanelView>>(container),
                 TexturesOf(container)};
}

std::string ElementItemPopup::CombinationText(int numberOfCombinations, const std::string& title) {
    // The label has rich text on for the bold tags below, so a title containing tags of its own
    // must be escaped first.
    const std::string shown = Text::EscapeRichText(title);
    if (numberOfCombinations >= 2)
        return "<b>" + std::to_string(numberOfCombinations) + "</b> other ways to create <b>" + shown +
               "</b> discovered";
    return "Only 1 way to create <b>" + shown + "</b> discovered";
}

// The bound is strict: 10000 still reads "less than 10k" and 10001 is the first value to read
// "more than 10k". Values other than 1000 and 10000 are written out, so 500 gives "less than 500".
// The leading comma continues the sentence begun by CombinationText.
std::string ElementItemPopup::OwnedText(int toVal) {
    if (toVal > 10000) return ", owned by more than <b>10k</b> alchemists";
    std::string shown;
    switch (toVal) {
    case 1000:
        shown = "1k";
        break;
    case 10000:
        shown = "10k";
        break;
    default:
        shown = std::to_string(toVal);
    }
    return ", owned by less than <b>" + shown + "</b> alchemists";
}

std::string ElementItemPopup::DescriptionText(const std::string& description) {
    if (description.empty()) return {};
    // The cut is made by character, not by byte: for a description starting with "é" the offset is
    // 2, so both bytes reach ToUpper together.
    const std::size_t first = Utf8::ByteOffset(description, 1);
    return TextInfo::ToUpper(std::string_view(description).substr(0, first)) + description.substr(first);
}

std::vector<std::shared_ptr<Element>>
ElementItemPopup::RecipeTiles(const std::vector<std::string>& parents,
                              const std::function<std::shared_ptr<Element>(const std::string&)>& find) {
    // Suppose fire, water and air can be found but gold cannot. {"fire, water", "air, gold"} gives
    // fire, water, air and null: the first recipe is complete and the second is kept because it is
    // last. With the two swapped, the recipe with gold is dropped and only fire and water remain.
    // An empty list gives no tiles.
    std::vector<std::shared_ptr<Element>> tiles;
    for (std::size_t i = 0; i < parents.size(); ++i) {
        std::vector<std::shared_ptr<Element>> recipe;
        bool owned = true;
        for (const auto& piece : SplitAtCommas(parents[i])) {
            const std::string name = Trimmed(piece);
            auto element = name.empty() || !find ? nullptr : find(name);
            // One missing parent marks the whole recipe as not owned, yet the loop goes on so that
            // the last recipe still has an entry for every parent.
            owned = owned && element;
            recipe.push_back(std::move(element));
        }
        if (owned || i + 1 == parents.size()) tiles.insert(tiles.end(), recipe.begin(), recipe.end());
    }
    return tiles;
}

Task<> ElementItemPopup::Open(std::any param) {
    ShowSpinner();
    // The card is made transparent before the first wait, so half-filled content is not seen while
    // the reads run.
    if (canvasGroup) canvasGroup->alpha = 0;
    // A coroutine cannot co_await inside a catch handler, so the exception is stored and dealt
    // with after the Checkpoint.
    std::exception_ptr failure;
    try {
        co_await Fill();
    } catch (...) {
        failure = std::current_exception();
    }
    co_await Checkpoint(); // destroyed meanwhile: nothing is left to show
    HideSpinner();
    if (IsClosed()) co_return; // closed while it filled: it fades out unseen
    if (failure) {
        Log::Warning("The details of '{}' cannot be shown: {}", elementItemData ? elementItemData->Name : "",
                     Log::Describe(failure));
        // The card leaves the hub before it is destroyed, so the hub is not left managing a dead
        // popup. Returning here also skips the base open, so a failed card is never faded in.
        if (PopupHub* hub = popupHub.Get()) hub->Remove(*this);
        Object().Destroy();
        co_return;
    }
    co_await BasePopup::Open(std::move(param));
}

// Throws when something the card cannot do without is missing, and Open turns that into removal of
// the card. The reads run one after another, and parts of the card are written between them, which
// is harmless because it is still transparent.
Task<> ElementItemPopup::Fill() {
    if (!elementItemData) throw std::runtime_error("the card has no element");
    if (!_services.elementsBackendService) throw std::runtime_error("the card has no element reads");
    // A copy, so the name used by the later reads does not change if the element does while this
    // waits.
    const std::string name = elementItemData->Name;

    const std::optional<ElementExtendDto> extended =
        co_await _services.elementsBackendService->GetElementExtend(name);
    if (!extended) throw std::runtime_error("the backend has no extended record of it");
    if (elementDescription) elementDescription->text = DescriptionText(extended->description.value_or(""));

    const DetailedElementResponseDto detailed =
        co_await _services.elementsBackendService->GetDetailedElement(name);
    const std::string title = TextInfo::ToTitleCase(name);
    // Used for both the placeholder picture and the rarity badge; without a view config both are
    // white.
    const Color rarityColor = _services.elementViewConfig
                                  ? _services.elementViewConfig->RarityFillColor(elementItemData->Rarity)
                                  : Color::White();
    if (elementImage) elementImage->color = rarityColor;
    if (elementImageInitial)
        elementImageInitial->text = TextInfo::ToUpper(title.substr(0, Utf8::ByteOffset(title, 1)));
    const std::string largeImagePath = detailed.large_image_path.value_or("");
    // An element without a large image path is fine and keeps its coloured initial. Once a path is
    // given, however, a missing icon service or a failed load fails the whole card.
    if (!largeImagePath.empty()) {
        if (!_services.elementIconService) throw std::runtime_error("the card has no picture store");
        const std::optional<ImageData> picture =
            co_await _services.elementIconService->LoadFromServer(largeImagePath);
        if (!picture) throw std::runtime_error("its large picture cannot be loaded");
        FillPicture(picture);
    }

    if (headerText) headerText->text = title;
    if (rarityImage) rarityImage->color = rarityColor;
    if (rarityText) rarityText->text = ElementRarityExtensions::Name(elementItemData->Rarity);
    if (firstEverElement) firstEverElement->SetActive(elementItemData->FirstEver);
    if (combinationText)
        combinationText->text = CombinationText(detailed.number_of_different_combinations, title);
    if (ownedText) {
        const auto& range = detailed.range_of_users_with_element;
        // Without a range the owners part is switched off, so the sentence ends after the number
        // of ways.
        ownedText->Object().SetActive(range.has_value());
        if (range) ownedText->text = OwnedText(range->to_val);
    }
    FillRecipes(extended->parents.value_or(std::vector<std::string>{}));

    // This is the last wait. The buttons get their listeners after it, so they do nothing until
    // the card's content is in place.
    co_await FillCreatedBlock(*extended);
    SetButtons();
    FillCategories();
}

void ElementItemPopup::FillPicture(const std::optional<ImageData>& picture) {
    if (!elementImage || !picture) return;
    std::shared_ptr<Texture> texture = _services.makeTexture ? _services.makeTexture(*picture) : nullptr;
    if (!texture) return; // nothing draws: the placeholder stays
    elementImage->sprite = Sprite::Create(std::move(texture), {0, 0, 1, 1});
    elementImage->type = Image::Type::Simple; // the template's rounded face was sliced
    // White replaces the rarity colour that Fill gave the placeholder.
    elementImage->color = Color::White();
    if (elementImageInitial) elementImageInitial->Object().SetActive(false);
}

void ElementItemPopup::FillRecipes(const std::vector<std::string>& parents) {
    if (!parentsRectTransform || !_services.elementButtonFactory) return;
    const auto find = [this](const std::string& name) {
        return _services.elementService ? _services.elementService->GetElement(name) : nullptr;
    };
    for (auto& parent : RecipeTiles(parents, find)) {
        // A parent that is not found still gets a tile, made from null, so the recipe shows its
        // gap; it is given no click action.
        ElementButton* tile =
            _services.elementButtonFactory->Create(&parentsRectTransform->Transform(), parent);
        if (!parent) continue;
        ObjectRef<ElementButton> tileRef(tile);
        tile->ClickAction = [this, tileRef](const std::shared_ptr<Element>& element) {
            PlayClick();
            // Turned off at the first tap, so a second tap cannot start another close and open
            // while this card is going away.
            if (tileRef) tileRef->SetInteractable(false);
            // This card goes first, then the parent's card opens in its place.
            if (PopupHub* hub = popupHub.Get())
                hub->CloseThenOpen(*this, [hub, element] { hub->OpenElementItemPopup(element); });
        };
    }
}

// Handles its own failures, so the card still opens when the discoverer cannot be read; the block
// then stays hidden, as the template left it. The record is taken by value because the coroutine
// uses it across its waits.
Task<> ElementItemPopup::FillCreatedBlock(ElementExtendDto extended) {
    const std::string discoveredBy = extended.discovered_by.value_or("");
    if (discoveredBy.empty()) co_return;
    std::exception_ptr failure;
    try {
        if (!_services.userService) throw std::runtime_error("the card has no account service");
        const std::shared_ptr<const User> user = co_await _services.userService->GetUser(false);
        if (!user) throw std::runtime_error("there is no player record");
        // The player's own record is already at hand here, so only another discoverer needs a
        // second read. The fallback differs too: a nameless player reads "You", a nameless
        // stranger "Anonymous".
        if (user->Id == discoveredBy) {
            ShowCreator(user->UserData ? user->UserData->Name : "", YouText, user->UserData, user->UserStats);
        } else {
            auto data = co_await _services.userService->GetUserData(discoveredBy);
            ShowCreator(data.first ? data.first->Name : "", AnonymousText, data.first, data.second);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Waits for the stored failure outside the handler, as in Open, and comes before
    // elementItemData is touched again.
    co_await Checkpoint();
    if (failure)
        Log::Error("The discoverer of '{}' cannot be shown: {}", elementItemData->Name,
                   Log::Describe(failure));
}

void ElementItemPopup::ShowCreator(const std::string& name, const char* fallback,
                                   std::optional<UserData> userData, UserStats userStats) {
    if (createdText) createdText->text = name.empty() ? fallback : name;
    if (createdButton) {
        // Dropping the previous subscription first keeps a single listener, so one tap opens one
        // profile even if this runs again. That is why it is held apart from the listeners that
        // SetButtons adds.
        _createdListener.clear();
        _createdListener.push_back(createdButton->onClick.AddListener(
            [this, params = PublicUserProfilePopupParams(std::move(userData), std::move(userStats))] {
                if (PopupHub* hub = popupHub.Get()) hub->OpenPublicUserProfilePopup(params);
            }));
    }
    // Shown last, once the name and the listener are set.
    if (createdBlock) createdBlock->SetActive(true);
}

void ElementItemPopup::PlayClick() {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

// Appends listeners without clearing earlier ones, so it must run once per card; a second run
// would make each tap act twice.
void ElementItemPopup::SetButtons() {
    if (addElementButton)
        listeners.push_back(addElementButton->onClick.AddListener([this] {
            PlayClick();
            // Adding is done once per card: nothing here turns the button on again, and its label
            // changes to AddedText.
            addElementButton->interactable = false;
            if (_services.flexElementPanelView)
                (*_services.flexElementPanelView)->AddElement(elementItemData);
            if (Text* label = LabelOf(addElementButton.Get())) label->text = AddedText;
        }));
    if (reportButton)
        listeners.push_back(reportButton->onClick.AddListener([this] {
            PlayClick();
            // Off only while the hub call runs, so unlike Add this button can be used again.
            reportButton->interactable = false;
            if (PopupHub* hub = popupHub.Get()) hub->OpenReportElementPopup(elementItemData);
            reportButton->interactable = true;
        }));
    // Captures a copy of the name rather than the card, so the text does not depend on the card's
    // lifetime.
    if (shareButton) shareButton->GetShareText = [name = elementItemData->Name] { return name; };
    // Exactly one of the two containers is active after a switch, and MarkTabs gets the same flag
    // so the lit tab agrees with it.
    const auto showing = [this](bool parents) {
        PlayClick();
        if (parentsRectTransform) parentsRectTransform->SetActive(parents);
        if (categoryContainer) categoryContainer->SetActive(!parents);
        MarkTabs(parents);
    };
    // The member names run opposite to what the tabs show: parentButton is captioned "Categories"
    // and so passes false, which hides the recipe tiles.
    if (parentButton) listeners.push_back(parentButton->onClick.AddListener([showing] { showing(false); }));
    if (categoryButton)
        listeners.push_back(categoryButton->onClick.AddListener([showing] { showing(true); }));
}

void ElementItemPopup::MarkTabs(bool parents) {
    // The tab of what shows is lit: "Recipes" (categoryButton) while the tiles show.
    for (auto [button, lit] :
         {std::pair{categoryButton.Get(), parents}, std::pair{parentButton.Get(), !parents}})
        if (button)
            if (auto* face = button->Object().GetComponent<Image>())
                face->color = lit ? Theme::ButtonFace : Theme::Field;
}

void ElementItemPopup::FillCategories() {
    if (!categoryContainer || !_services.categoryViewFactory) return;
    const auto& names = elementItemData->CategoryNames;
    // Stops at the end of the list or after MaxCategories, whichever comes first: six names give
    // four views, two names give two.
    for (std::size_t i = 0; i < names.size() && i < MaxCategories; ++i) {
        auto icon = _services.elementCategoryService
                        ? _services.elementCategoryService->GetCategoryIcon(names[i])
                        : nullptr;
        // Views are added without removing earlier ones, so a second call on the same card would
        // show the categories twice.
        ElementCategoryView* view = _services.categoryViewFactory->Create(&categoryContainer->Transform());
        view->Transform().localScale = {1, 1};
        view->SetCategory(names[i], std::move(icon));
    }
}

ElementItemPopupFactory::ElementItemPopupFactory(
    std::shared_ptr<IBasePopupFactory<ElementItemPopup>> popupFactory)
    : _popupFactory(std::move(popupFactory)) {}

BasePopup* ElementItemPopupFactory::Create(RectTransform* parent, std::shared_ptr<Element> element) {
    if (!_popupFactory) throw std::runtime_error("ElementItemPopupFactory: no popup factory");
    ElementItemPopup* popup = _popupFactory->Create(parent);
    // The element is set only after the shared factory has returned, so code that runs while the
    // card is being made, such as the template, cannot read it. Open checks for it through Fill.
    popup->elementItemData = std::move(element);
    return popup;
}

namespace {

constexpr Vector2 PanelSize{960, 1720};
constexpr float PictureSize = 340;
constexpr float TabHeight = 120;
// Measured from the top of the panel. The tabs and the discoverer block are placed from this value
// and move with it.
constexpr float TilesTop = 990;
constexpr float TilesHeight = 400;

// For text that comes from data, such as names and descriptions, where tags must appear as typed.
// The counts use TemplateKit::Label directly because they need their bold tags.
Text& PlainLabel(SceneObject& object, int fontSize, Color color, FontStyle style = FontStyle::Normal) {
    Text& text = TemplateKit::Label(object, "", fontSize, color);
    text.supportRichText = false;
    text.fontStyle = style;
    return text;
}

Button& AddTab(SceneObject& panel, const char* name, const char* caption, float left, float width) {
    // The offset is negative because it runs down from the top edge: 990 - 120 - 16 = 854, so a
    // tab 120 high ends 16 above the tiles.
    auto& tab =
        TemplateKit::Anchored(panel, name, {0, 1}, {left, -(TilesTop - TabHeight - 16)}, {width, TabHeight});
    tab.Transform().pivot = {0, 1};
    return TemplateKit::MakeButton(tab, Theme::Field, caption, Theme::SmallSize + 4);
}

void BuildPicture(SceneObject& panel, ElementItemPopup& popup) {
    auto& picture =
        TemplateKit::Anchored(panel, "ElementImage", {0.5f, 1}, {0, -150}, {PictureSize, PictureSize});
    // This rounded face and the initial on it are the placeholder, which FillPicture replaces once
    // a texture exists.
    popup.elementImage = &TemplateKit::Rounded(picture, Theme::Field, Theme::PanelRadius);
    popup.elementImage->preserveAspect = true;
    auto& initial =
        PlainLabel(TemplateKit::Stretched(picture, "Initial"), 160, Color::White(), FontStyle::Bold);
    popup.elementImageInitial = &initial;
    auto& mark = TemplateKit::Anchored(picture, "FirstEverElement", {1, 1}, {-16, -16}, {96, 96});
    TemplateKit::Label(mark, "\u2605", 64, Theme::StarLit).fontStyle = FontStyle::Bold;
    // Hidden until Fill sets it from the element's FirstEver flag.
    mark.SetActive(false);
    popup.firstEverElement = &mark;

    auto& rarity =
        TemplateKit::Anchored(panel, "Rarity", {0.5f, 1}, {0, -(150 + PictureSize + 24)}, {300, 64});
    popup.rarityImage = &TemplateKit::Rounded(rarity, Color::White(), 32);
    popup.rarityText = &PlainLabel(TemplateKit::Stretched(rarity, "RarityText"), Theme::SmallSize,
                                   Theme::Panel, FontStyle::Bold);
}

void BuildTexts(SceneObject& panel, ElementItemPopup& popup) {
    // Adds up the offsets used in BuildPicture: 150 + 340 + 24 + 64 + 24 = 602, which is 24 below
    // the rarity badge. A change to the spacing there must be repeated here.
    const float top = 150 + PictureSize + 24 + 64 + 24;
    popup.elementDescription =
        &PlainLabel(TemplateKit::Row(panel, "ElementDescription", top, 100, Theme::Margin, Theme::Margin),
                    Theme::SmallSize + 4, Theme::Text);
    // The two counts read as one sentence: the second starts with a comma.
    auto& counts = TemplateKit::Row(panel, "CountText", top + 108, 96, Theme::Margin, Theme::Margin);
    auto& joined = counts.AddComponent<JoinedText>();
    joined.target = &TemplateKit::Label(counts, "", Theme::SmallSize, Theme::TextDim);
    popup.combinationText = &TemplateKit::Label(TemplateKit::Stretched(counts, "CombinationText"), "",
                                                Theme::SmallSize, Theme::TextDim);
    popup.ownedText = &TemplateKit::Label(TemplateKit::Stretched(counts, "OwnedText"), "", Theme::SmallSize,
                                          Theme::TextDim);
    joined.parts = {popup.combinationText, popup.ownedText};
    // Comes after the target and both parts are assigned, so the joiner has them when it is set
    // up.
    joined.Construct();
}

void BuildContainers(SceneObject& panel, ElementItemPopup& popup) {
    // Two equal tabs with a gap of 16 between them; the second starts at Margin + width + 16 and
    // so ends exactly at the right margin.
    const float width = (PanelSize.x - 2 * Theme::Margin - 16) / 2;
    // Each tab shows the other container: "Recipes" brings the tiles back, "Categories" the categories.
    popup.categoryButton = &AddTab(panel, "CategoryButton", "Recipes", Theme::Margin, width);
    popup.parentButton = &AddTab(panel, "ParentButton", "Categories", Theme::Margin + width + 16, width);
    // Lit by hand to match the starting state, with tiles shown and categories hidden. MarkTabs
    // keeps the two in step after that.
    popup.categoryButton->Object().GetComponent<Image>()->color = Theme::ButtonFace;

    auto& area = TemplateKit::Row(panel, "Details", TilesTop, TilesHeight, Theme::Margin, Theme::Margin);
    TemplateKit::Rounded(area, Theme::Field, Theme::Radius);
    // Clips tiles that do not fit in the area, as the number of parents is not limited.
    area.AddComponent<Mask>();
    auto& parents = TemplateKit::Stretched(area, "Parents", 16);
    auto& grid = parents.AddComponent<GridLayoutGroup>();
    grid.cellSize = {150, 180};
    grid.spacing = {16, 16};
    grid.childAlignment = TextAnchor::UpperCenter;
    popup.parentsRectTransform = &parents;

    auto& categories = TemplateKit::Stretched(area, "Categories", 16);
    auto& column = categories.AddComponent<GridLayoutGroup>();
    // Equals the size that ElementCategoryView's template gives its root; change the two together.
    column.cellSize = {400, 96};
    column.spacing = {16, 16};
    column.childAlignment = TextAnchor::UpperCenter;
    categories.SetActive(false);
    popup.categoryContainer = &categories;
}

void BuildCreated(SceneObject& panel, ElementItemPopup& popup) {
    auto& block = TemplateKit::Row(panel, "CreatedBlock", TilesTop + TilesHeight + 24, 110, Theme::Margin,
                                   Theme::Margin);
    auto& caption = TemplateKit::Stretched(block, "Caption");
    // The caption ends at 45% of the width and the button's anchorMin starts there, so both values
    // must stay equal.
    caption.Transform().anchorMax = {0.45f, 1};
    TemplateKit::Label(caption, "Discovered by", Theme::SmallSize + 2, Theme::TextDim,
                       TextAnchor::MiddleLeft);
    auto& button = TemplateKit::Stretched(block, "CreatedButton");
    button.Transform().anchorMin = {0.45f, 0};
    popup.createdButton = &TemplateKit::MakeButton(button, Theme::Field);
    popup.createdText = &PlainLabel(TemplateKit::Stretched(button, "CreatedText"), Theme::SmallSize + 4,
                                    Theme::Accent, FontStyle::Bold);
    block.SetActive(false);
    popup.createdBlock = &block;
}

void BuildButtons(SceneObject& panel, ElementItemPopup& popup, DiContainer& container) {
    const float spacing = 24;
    // Three buttons and two gaps fill the space between the margins. Button i starts at Margin + i
    // * (width + 24), so the last one ends at the right margin.
    const float width = (PanelSize.x - 2 * Theme::Margin - 2 * spacing) / 3;
    const auto add = [&](const char* name, const char* caption, int index, Color face) -> SceneObject& {
        auto& object = TemplateKit::Anchored(panel, name, {0, 0},
                                             {Theme::Margin + index * (width + spacing), Theme::Margin},
                                             {width, Theme::ButtonHeight});
        object.Transform().pivot = {0, 0};
        TemplateKit::MakeButton(object, face, caption);
        return object;
    };
    popup.addElementButton = add("AddElementButton", "Add", 0, Theme::Accent).GetComponent<Button>();
    popup.reportButton = add("ReportButton", "Rate", 1, Theme::ButtonFace).GetComponent<Button>();
    auto& share = add("ShareButton", "Share", 2, Theme::ButtonFace);
    auto& shareButton = share.AddComponent<ShareButton>();
    shareButton.button = share.GetComponent<Button>();
    shareButton.shareImagePath = "element_card";
    shareButton.targetRect = &panel;
    // These objects are found by name, and one that is absent is skipped silently. So the close
    // button must be built before this runs, and renaming a button means renaming it here too.
    for (const char* hidden : {"AddElementButton", "ReportButton", "ShareButton", "CloseButton"})
        if (SceneObject* object = panel.Find(hidden)) shareButton.hideOnShare.emplace_back(object);
    auto rootCanvas = container.Resolve<RootCanvas>();
    // Called after the button, image path, target and hidden objects are set. The canvas bounds
    // may be null.
    shareButton.Construct(container.TryResolve<IScreenshotManager>(), container.TryResolve<ISharingService>(),
                          rootCanvas ? rootCanvas->ScreenSpaceBounds() : nullptr);
    popup.shareButton = &shareButton;
}

} // namespace

Template ElementItemPopup::MakeTemplate() {
    // Each run builds a new tree and fills the references of the popup it has just added, so cards
    // share no objects.
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto& root = PopupTemplate::MakeRoot(parent, "ElementItemPopup");
        auto& popup = root.AddComponent<ElementItemPopup>();
        auto& panel = PopupTemplate::MakePanel(root, PanelSize);
        // The side insets of 120 keep the title clear of the close button, which is 90 wide and
        // sits 20 from the corner.
        auto& header = TemplateKit::Row(panel, "HeaderText", Theme::Margin, 90, 120, 120);
        popup.headerText = &PlainLabel(header, Theme::TitleSize, Theme::Accent, FontStyle::Bold);
        popup.headerText->horizontalOverflow = HorizontalWrapMode::Overflow;
        popup.headerText->resizeTextForBestFit = true;
        popup.headerText->resizeTextMinSize = Theme::SmallSize;
        auto& close = TemplateKit::Anchored(panel, "CloseButton", {1, 1}, {-20, -20}, {90, 90});
        popup.closeButton = &TemplateKit::MakeButton(close, Theme::Error, "X");
        BuildPicture(panel, popup);
        BuildTexts(panel, popup);
        BuildContainers(panel, popup);
        BuildCreated(panel, popup);
        // Must follow the creation of the close button above, which it looks up to hide while
        // sharing.
        BuildButtons(panel, popup, container);
        // The spinner is attached to the root rather than the panel, apart from the content being
        // filled.
        PopupTemplate::AddSpinner(root, popup);

        return &root;
    };
}
