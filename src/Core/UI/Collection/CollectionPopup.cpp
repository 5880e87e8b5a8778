/*
 * Builds the collection browser's contents and turns its controls into one filter for the pooled
 * list. Start launches SetUp, which waits for the player record, fills the counters, makes the
 * rarity cells and category chips and connects the listeners. Typing, a rarity cell and the
 * first-ever button search at once through LaunchSearch, while chip taps raise _dirty and wait for
 * ApplyCategories. LaunchSearch gathers the state of all these controls into a predicate for the
 * data provider. The rarity switches live in a map shared with that predicate; the typed prefix,
 * categories and first-ever flag are copied into it.
 */
#include "Core/UI/Collection/CollectionPopup.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "Core/UI/Collection/CategoryItemView.h"
#include "Core/UI/Collection/CollectionDataProvider.h"
#include "Core/UI/Collection/CollectionPopupParam.h"
#include "Core/UI/Collection/StatCell.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Waits.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/Tween/RectTransformTweens.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Service/ElementCategory/ElementCategoryService.h"
#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/Elements/ElementTally.h"
#include "Service/Elements/IElementService.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// This order is also the order in which SetUp adds the cells. A rarity left out here would get no
// cell and no entry in the filter map, so its elements would drop out of the list as soon as
// another rarity is switched on.
constexpr ElementRarity Rarities[] = {ElementRarity::Common, ElementRarity::Rare, ElementRarity::Epic,
                                      ElementRarity::Legendary, ElementRarity::Divine};

float CellWidth(ElementRarity rarity) {
    return rarity == ElementRarity::Common || rarity == ElementRarity::Legendary ? 240.f : 185.f;
}

// Puts the value in place of the first {0}: "{0} merges" with 12 gives "12 merges". The pattern
// must contain {0}, since replace throws when find returns npos.
std::string Format(const char* pattern, long long value) {
    std::string text = pattern;
    text.replace(text.find("{0}"), 3, std::to_string(value));
    return text;
}

// Starts again from the front after each cut, so pieces that join into a new match are removed
// too. The part must not be empty: an empty one is found at 0 forever.
void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}

} // namespace

void CollectionPopup::InjectServices(DiContainer& container) {
    _services = {container.Resolve<IUserService>(), container.Resolve<IElementViewConfig>(),
                 container.TryResolve<ElementCategoryService>(), container.Resolve<IElementService>(),
                 container.TryResolve<ElementTally>()};
    // Without a shared tally the popup makes its own over the same element service, so the code
    // below can use the tally without a null check.
    if (!_services.tally) _services.tally = std::make_shared<ElementTally>(_services.elementService);
    // The container makes the cells and chips from their templates.
    _container = &container;
    // All rarities start switched off, which the filter takes as "no rarity chosen" and lets them
    // all through.
    _rarityFilters = std::make_shared<std::map<ElementRarity, bool>>();
    for (const ElementRarity rarity : Rarities)
        (*_rarityFilters)[rarity] = false;
}

void CollectionPopup::PlayClick() {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::GeneralButtonClick);
}

Task<> CollectionPopup::Open(std::any param) {
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::CollectionMenuTap);
    co_await BasePopup::Open(param);
    // The pointer form of any_cast gives null for an empty or different parameter instead of
    // throwing, so such an opening just goes without a keyboard.
    const auto* collectionParam = std::any_cast<CollectionPopupParam>(&param);
    if (!collectionParam || !collectionParam->ShowKeyboard) co_return;
    ScreenKeyboardPanel* panel = ScreenKeyboardPanel::Find(Object());
    if (!panel) {
        Log::Warning("The collection has no screen keyboard to open");
        co_return;
    }
    _keyboard =
        panel->Open("", {.type = ScreenKeyboardType::Default, .autocorrection = false, .multiline = false});
    _keyboard->SetActive(true);
    if (searchInputField) {
        _keyboard->Bind(*searchInputField);
        searchInputField->ActivateInputField();
    }
}

Task<> CollectionPopup::Close() {
    // This is a plain function that hands back the base task, so the keyboard is switched off at
    // the call itself, before the popup has finished closing. It is null if the popup was never
    // opened with one.
    if (_keyboard) _keyboard->SetActive(false);
    return BasePopup::Close();
}

void CollectionPopup::Start() {
    Tasks().Start(SetUp(), "set up the collection");
}

Task<> CollectionPopup::SetUp() {
    std::shared_ptr<const User> user;
    try {
        if (!_services.userService) throw std::runtime_error("there is no player account");
        user = co_await _services.userService->GetUser(false);
        if (!user) throw std::runtime_error("there is no player record");
    } catch (const OperationCanceledException&) {
        // Cancellation goes on to the task's owner; caught below, it would be logged as an
        // unreadable player record.
        throw;
    } catch (const std::exception& e) {
        Log::Error("The collection cannot read the player record: {}", e.what());
    }
    co_await Checkpoint();
    // Without a record nothing below runs: no listeners, cells or chips are added, no search
    // starts and _isSetUp stays false, which also keeps the empty-list message hidden.
    if (!user) co_return;

    if (mergeCountText) mergeCountText->text = Format("{0} merges", user->UserStats.NumberOfMerges);
    if (elementCountText) elementCountText->text = Format("{0} elements", user->UserStats.NumberOfElements);
    if (firstEverText) firstEverText->text = Format("first ever {0}", user->UserStats.InventedElements);
    if (firstEverButton)
        listeners.push_back(firstEverButton->onClick.AddListener([this] { ToggleFirstEver(); }));
    // The tally is brought up to date before the cells and chips are made, because they copy their
    // counts into labels once and do not follow later changes.
    _services.tally->Refresh();
    for (const ElementRarity rarity : Rarities)
        AddRarityStatButton(rarity);
    if (searchInputField)
        listeners.push_back(searchInputField->onValueChanged.AddListener(
            [this](const std::string& text) { OnSearchTextChanged(text); }));
    // No chips exist yet, so this first search has no category filter. Text already in the search
    // field does count, since LaunchSearch reads the field itself.
    LaunchSearch();
    FillCategoryContainer();
    SetCategoriesTitle();
    if (categoryButton)
        listeners.push_back(categoryButton->onClick.AddListener([this] { CategoryButtonClick(); }));
    if (sortButton) listeners.push_back(sortButton->onClick.AddListener([this] { ApplyCategories(); }));
    if (clearButton) listeners.push_back(clearButton->onClick.AddListener([this] { ClearCategories(); }));
    _isSetUp = true;
}

void CollectionPopup::OnSearchTextChanged(const std::string& text) {
    // A repeated notification with the same text would restart the list and throw the player back
    // to its top.
    if (text == _searchText) return;
    _searchText = text;
    LaunchSearch();
}

void CollectionPopup::LaunchSearch() {
    std::string prefix = searchInputField ? TextInfo::ToLower(searchInputField->GetText()) : std::string();
    // Takes the names of the selected chips as they stand now. Later chip taps do not reach a
    // predicate already handed over.
    std::vector<std::string> categories;
    for (const auto& chip : _categoryItemViews)
        if (chip && chip->IsSelected) categories.push_back(chip->CategoryName());
    const bool firstEver = _firstEver;
    const bool anyRarity =
        std::any_of(_rarityFilters->begin(), _rarityFilters->end(), [](const auto& e) { return e.second; });
    CollectionDataProvider* provider = collectionDataProvider.Get();
    // Without a filter the list reads the catalogue's windows as they are.
    if (!anyRarity && prefix.empty() && categories.empty() && !firstEver) {
        if (provider) provider->LaunchSearch({});
        if (collectionScrollRect) collectionScrollRect->SetVerticalNormalizedPosition(ListTop);
        return;
    }
    // The kinds of filter are combined with "and". With Rare on and "Fi" typed, the prefix becomes
    // "fi": a rare element stored as "fire" passes, while a common one, or one stored as "Fire",
    // does not.
    auto predicate = [rarities = _rarityFilters, prefix = std::move(prefix),
                      categories = std::move(categories),
                      firstEver](const std::shared_ptr<Element>& element) {
        if (!element) return false;
        // True when no rarity is switched on, despite the name; the rarity test is then skipped.
        // The map is read afresh on each call, so the predicate follows switches flipped after it
        // was made.
        const bool anyRarity =
            std::none_of(rarities->begin(), rarities->end(), [](const auto& e) { return e.second; });
        if (!anyRarity) {
            const auto entry = rarities->find(element->Rarity);
            if (entry == rarities->end() || !entry->second) return false;
        }
        // Stored names are compared as they are; only what was typed is lowered.
        if (!prefix.empty() && !element->Name.starts_with(prefix)) return false;
        // One shared category is enough: with "a" and "b" chosen, an element in "b" and "c"
        // passes. An element without categories fails as soon as a chip is chosen.
        if (!categories.empty() && std::none_of(element->CategoryNames.begin(), element->CategoryNames.end(),
                                                [&](const std::string& name) {
                                                    return std::find(categories.begin(), categories.end(),
                                                                     name) != categories.end();
                                                }))
            return false;
        return !firstEver || element->FirstEver;
    };
    if (provider) provider->LaunchSearch(std::move(predicate));
    if (collectionScrollRect) collectionScrollRect->SetVerticalNormalizedPosition(ListTop);
}

void CollectionPopup::ToggleRarityFilter(ElementRarity rarity) {
    PlayClick();
    auto& entry = (*_rarityFilters)[rarity];
    // The flip is visible at once to a predicate already in use, but the list still needs a new
    // search to start over, and to change between the filtered and the unfiltered mode.
    entry = !entry;
    LaunchSearch();
}

void CollectionPopup::ToggleFirstEver() {
    const bool wasOn = _firstEver;
    _firstEver = !_firstEver;
    if (firstEverText) {
        // The label itself shows the state: "first ever 7" becomes "first ever 7 (on)" and back,
        // so the count need not be formatted again.
        if (wasOn)
            RemoveAll(firstEverText->text, FirstEverOn);
        else
            firstEverText->text += FirstEverOn;
    }
    LaunchSearch();
}

void CollectionPopup::AddRarityStatButton(ElementRarity rarity) {
    if (!statTopContainer || !statCellTemplate || !_container) return;
    auto* cell = InstantiateTemplate<StatCell>(statCellTemplate, &statTopContainer->Transform(), *_container);
    if (cell->layoutElement) cell->layoutElement->SetPreferredWidth(CellWidth(rarity));
    if (cell->text && _services.elementViewConfig)
        cell->text->color = _services.elementViewConfig->RarityFillColor(rarity);
    const int count = _services.tally->RarityCount(rarity);
    if (cell->text) cell->text->text = std::to_string(count) + " " + ElementRarityExtensions::Name(rarity);
    cell->SetButtonAction([this, rarity] { ToggleRarityFilter(rarity); });
    _statCells.emplace_back(cell);
}

void CollectionPopup::FillCategoryContainer() {
    if (!_services.elementCategoryService || !categoryContent || !categoryItemTemplate || !_container) return;
    const std::vector<CategoryDto>& categories = _services.elementCategoryService->GetCategories();
    // Maps a name to its index in the service's list. Records without a category get no entry,
    // keep the count 0 and are skipped when the chips are made.
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < categories.size(); ++i)
        if (categories[i].category) positions.emplace(*categories[i].category, i);
    std::vector<int> counts(categories.size(), 0);
    for (const auto& [name, at] : positions)
        counts[at] = _services.tally->CategoryCount(name);
    std::vector<std::size_t> order(categories.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, so the service's list stays untouched. Largest counts come first and ties
    // keep the service's order: counts 3, 7, 3 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    for (const std::size_t i : order) {
        if (!categories[i].category) continue;
        // Names are unique, so the first record of a name is the one at its position.
        const CategoryDto& record = categories[positions.at(*categories[i].category)];
        auto* chip = InstantiateTemplate<CategoryItemView>(categoryItemTemplate,
                                                           &categoryContent->Transform(), *_container);
        if (chip->icon)
            chip->icon->sprite = _services.elementCategoryService->GetCategoryIcon(*record.category);
        if (chip->count) chip->count->text = "x" + std::to_string(counts[i]);
        chip->SetCategoryDto(record);
        // A tap updates the badge and marks the choice as changed but does not search, so several
        // chips can be picked before one search. The badge reads IsSelected at this moment, so the
        // chip must have flipped it earlier.
        if (chip->button)
            listeners.push_back(chip->button->onClick.AddListener([this] {
                PlayClick();
                _dirty = true;
                SetCategoriesTitle();
            }));
        _categoryItemViews.emplace_back(chip);
    }
}

void CollectionPopup::SetCategoriesTitle() {
    const auto selected = std::count_if(_categoryItemViews.begin(), _categoryItemViews.end(),
                                        [](const auto& chip) { return chip && chip->IsSelected; });
    if (!categoryTitle) return;
    categoryTitle->text = std::to_string(selected);
    // The badge is the title's direct parent; hiding it takes away the number and its background
    // together when nothing is selected.
    if (auto* badge = categoryTitle->Transform().Parent()) badge->Object().SetActive(selected != 0);
}

void CollectionPopup::CategoryButtonClick() {
    PlayClick();
    if (!categoryContainer) return;
    RectTransform& panel = categoryContainer->Transform();
    const float current = panel.anchoredPosition.y;
    // An earlier slide is stopped first, or two tweens would drive the same y position.
    _categorySlide.Kill();
    if (TweenManager* tweens = SceneTweens::Find(Object()))
        _categorySlide =
            RectTransformTweens::AnchorPosY(*tweens, panel, _categoryPositionY, CategorySlideTime);
    else
        panel.anchoredPosition.y = _categoryPositionY;
    // Opening and closing are one swap. The target starts at 0, the open position; the first tap
    // slides there and keeps the parked height, which becomes the target of the next tap.
    _categoryPositionY = current;
}

void CollectionPopup::ApplyCategories() {
    // An unchanged choice closes the panel without a search, so the list keeps its scroll
    // position. CategoryButtonClick plays the click sound and does the closing.
    if (_dirty) {
        LaunchSearch();
        _dirty = false;
    }
    CategoryButtonClick();
}

void CollectionPopup::ClearCategories() {
    for (const auto& chip : _categoryItemViews)
        if (chip && chip->IsSelected) chip->OnButtonClicked();
    // The list keeps its old filter until the player applies the cleared choice; this flag makes
    // ApplyCategories search then. The panel stays open.
    _dirty = true;
    if (!categoryTitle) return;
    categoryTitle->text.clear();
    if (auto* badge = categoryTitle->Transform().Parent()) badge->Object().SetActive(false);
}
