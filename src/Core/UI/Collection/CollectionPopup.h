#pragma once
// The player's browser of the elements they own: three counters from the player's statistics, five
// rarity cells that count and filter, a sliding panel of category chips (applied with its apply
// button), a "first ever" filter, a name-prefix search and the pooled list of rows, in the
// catalogue's order. It reads only the device's own data and stores nothing: every opening starts
// afresh. Opened with a CollectionPopupParam whose ShowKeyboard is set, the keyboard comes up for the
// search field once the popup has faded in; closing the popup takes it away.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tween/Tween.h"
#include "Service/Elements/Element.h"

namespace Platform {
class Button;
class ScreenKeyboard;
class ScrollRect;
class Text;
} // namespace Platform

class CategoryItemView;
class CollectionDataProvider;
class ElementTally;
class ElementCategoryService;
class IElementService;
class IElementViewConfig;
class IUserService;
class SearchInputField;
class StatCell;

class CollectionPopup : public BasePopup {
public:
    static constexpr float CategorySlideTime = 0.5f;
    static constexpr const char* FirstEverOn = " (on)";
    static constexpr float ListTop = 0.999999f; // the list's vertical position after every search

    // Set by the template.
    Platform::ObjectRef<SearchInputField> searchInputField;
    Platform::ObjectRef<Platform::SceneObject> statTopContainer;
    Platform::Template statCellTemplate;
    Platform::Template categoryItemTemplate;
    Platform::ObjectRef<Platform::SceneObject> categoryContainer;
    Platform::ObjectRef<Platform::SceneObject> categoryContent;
    Platform::ObjectRef<Platform::Button> categoryButton;
    Platform::ObjectRef<Platform::Text> categoryTitle;
    Platform::ObjectRef<Platform::Button> sortButton;
    Platform::ObjectRef<Platform::Button> clearButton;
    Platform::ObjectRef<Platform::Text> mergeCountText;
    Platform::ObjectRef<Platform::Text> elementCountText;
    Platform::ObjectRef<Platform::Text> firstEverText;
    Platform::ObjectRef<Platform::Button> firstEverButton;
    Platform::ObjectRef<Platform::ScrollRect> collectionScrollRect;
    Platform::ObjectRef<CollectionDataProvider> collectionDataProvider;

    struct Services {
        std::shared_ptr<IUserService> userService;
        std::shared_ptr<IElementViewConfig> elementViewConfig;
        std::shared_ptr<ElementCategoryService> elementCategoryService;
        std::shared_ptr<IElementService> elementService;
        // The counts of the rarity cells and the category chips, kept between openings; without one
        // the popup counts on its own.
        std::shared_ptr<ElementTally> tally = {};
    };

    Platform::Task<> Open(std::any param = {}) override;
    Platform::Task<> Close() override;

    // Builds the filter from the current controls, hands it to the list and shows the list's top.
    void LaunchSearch();
    void ToggleRarityFilter(ElementRarity rarity);
    void ToggleFirstEver();
    void AddRarityStatButton(ElementRarity rarity);
    void FillCategoryContainer();
    void SetCategoriesTitle();
    void CategoryButtonClick();
    void ApplyCategories();
    void ClearCategories();

    bool IsSetUp() const { return _isSetUp; }
    const std::vector<Platform::ObjectRef<StatCell>>& StatCells() const { return _statCells; }
    const std::vector<Platform::ObjectRef<CategoryItemView>>& CategoryItemViews() const {
        return _categoryItemViews;
    }
    Platform::ScreenKeyboard* Keyboard() const { return _keyboard.get(); }

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Start() override;

private:
    Platform::Task<> SetUp();
    void OnSearchTextChanged(const std::string& text);
    void PlayClick();

    Services _services;
    Platform::DiContainer* _container = nullptr;

    // Shared with the list's filter, which reads it whenever it runs.
    std::shared_ptr<std::map<ElementRarity, bool>> _rarityFilters;
    std::string _searchText;
    bool _firstEver = false;
    bool _dirty = false;
    bool _isSetUp = false;
    std::vector<Platform::ObjectRef<StatCell>> _statCells;
    std::vector<Platform::ObjectRef<CategoryItemView>> _categoryItemViews;
    float _categoryPositionY = 0;
    Platform::Tween _categorySlide;
    std::shared_ptr<Platform::ScreenKeyboard> _keyboard;
};
