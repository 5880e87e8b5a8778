#pragma once
// The details card of one element: name, large picture, rarity, first-ever mark and description, how
// many ways of making it the world knows, roughly how many players own it, the recipes the player can
// follow (a tap on an owned parent closes this card and opens the parent's), who discovered it, its
// categories, and add, rate and share buttons.
//
// Opening fills the card while it stays invisible behind its spinner, one read after the other (the
// extended record, the detailed record, the large picture, then the discoverer), and only then fades
// it in. A card whose filling fails is taken off the popup stack and destroyed without being shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/Collection/ElementCategoryView.h"
#include "Core/UI/Collection/IElementItemPopupFactory.h"
#include "Core/UI/Popup/BasePopup.h"
#include "Core/UI/Popup/BasePopupFactory.h"
#include "Platform/Di/Lazy.h"
#include "Platform/Di/Template.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Service/Backend/Dto/UserElementsDto.h"
#include "Service/Elements/Element.h"
#include "Service/User/Model/UserData.h"
#include "Service/User/Model/UserStats.h"

namespace Platform {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Platform

class ElementButton;
class ElementCategoryService;
class ElementsBackendService;
class FlexElementPanelView;
class IElementButtonFactory;
class IElementIconService;
class IElementService;
class IElementViewConfig;
class IUserService;
class ShareButton;

class ElementItemPopup : public BasePopup {
public:
    static constexpr const char* AddedText = "Added";
    static constexpr const char* YouText = "You";
    static constexpr const char* AnonymousText = "Anonymous";

    // The element shown; set by the factory before the popup opens.
    std::shared_ptr<Element> elementItemData;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> headerText;
    Platform::ObjectRef<Platform::Text> elementDescription;
    Platform::ObjectRef<Platform::Image> elementImage;
    Platform::ObjectRef<Platform::Text> elementImageInitial; // the placeholder's initial
    Platform::ObjectRef<Platform::Image> rarityImage;
    Platform::ObjectRef<Platform::Text> rarityText;
    Platform::ObjectRef<Platform::SceneObject> firstEverElement;
    Platform::ObjectRef<Platform::Text> combinationText;
    Platform::ObjectRef<Platform::Text> ownedText;
    Platform::ObjectRef<Platform::SceneObject> parentsRectTransform;
    Platform::ObjectRef<Platform::SceneObject> categoryContainer;
    Platform::ObjectRef<Platform::Button> parentButton;
    Platform::ObjectRef<Platform::Button> categoryButton;
    Platform::ObjectRef<Platform::SceneObject> createdBlock;
    Platform::ObjectRef<Platform::Text> createdText;
    Platform::ObjectRef<Platform::Button> createdButton;
    Platform::ObjectRef<Platform::Button> addElementButton;
    Platform::ObjectRef<Platform::Button> reportButton;
    Platform::ObjectRef<ShareButton> shareButton;

    using TextureMaker = std::function<std::shared_ptr<Platform::Texture>(const Platform::ImageData&)>;
    struct Services {
        std::shared_ptr<ElementsBackendService> elementsBackendService;
        std::shared_ptr<IUserService> userService;
        std::shared_ptr<ElementCategoryService> elementCategoryService;
        std::shared_ptr<IElementIconService> elementIconService;
        std::shared_ptr<ElementCategoryView::Factory> categoryViewFactory;
        std::shared_ptr<IElementButtonFactory> elementButtonFactory;
        std::shared_ptr<IElementService> elementService;
        std::shared_ptr<IElementViewConfig> elementViewConfig;
        std::shared_ptr<Platform::Lazy<FlexElementPanelView>> flexElementPanelView;
        TextureMaker makeTexture;
    };

    // Fills the card, then fades it in; `param` goes on to the base open.
    Platform::Task<> Open(std::any param = {}) override;

    // "<b>n</b> other ways to create <b>title</b> discovered" for two or more, else the one-way text;
    // the title is made safe for rich text here.
    static std::string CombinationText(int numberOfCombinations, const std::string& title);
    // The owners sentence for the upper end of the range.
    static std::string OwnedText(int toVal);
    // The first character in upper case, the rest as given.
    static std::string DescriptionText(const std::string& description);
    // The tiles of every recipe whose parents are all found and of the last recipe in any case, in
    // order: one entry per parent, none for a parent not found.
    static std::vector<std::shared_ptr<Element>>
    RecipeTiles(const std::vector<std::string>& parents,
                const std::function<std::shared_ptr<Element>(const std::string&)>& find);

    Platform::Task<> FillCreatedBlock(ElementExtendDto extended);
    void SetButtons();
    void FillCategories();

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;

private:
    Platform::Task<> Fill();
    void FillPicture(const std::optional<Platform::ImageData>& picture);
    void FillRecipes(const std::vector<std::string>& parents);
    void ShowCreator(const std::string& name, const char* fallback, std::optional<UserData> userData,
                     UserStats userStats);
    void PlayClick();
    void MarkTabs(bool parents);

    Services _services;
    std::vector<Platform::Subscription> _createdListener;
};

class ElementItemPopupFactory : public IElementItemPopupFactory {
public:
    explicit ElementItemPopupFactory(std::shared_ptr<IBasePopupFactory<ElementItemPopup>> popupFactory);
    // The card under the parent, inactive, showing `element` once opened.
    BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> element) override;

private:
    std::shared_ptr<IBasePopupFactory<ElementItemPopup>> _popupFactory;
};
