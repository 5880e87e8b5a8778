#pragma once
// The shop: the store's products as cards on five tabs ("combo", "packs_with_elements",
// "hint_charges", "energy", "gold"), a purchase at a time with store money or gold, and the daily
// bonus's countdown row whose button closes the shop and offers the daily bonus. Gold and ordinary
// energy products go onto the cards the template places (extra cards hidden), the others get cards
// made from the card templates. When the products cannot be read the shop shows an error toast and
// closes.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Time/DateTime.h"
#include "Service/Store/IStoreService.h"

namespace Platform {
class Button;
class Sprite;
class Text;
} // namespace Platform

class BaseProductView;
class ComboProductView;
class DailyBonusService;
class GoldService;
class IElementViewConfig;
class ISkuViewFactory;
class IUserService;
class NotificationService;
class PackProductView;
class ProductView;
class SwitchButton;
struct ProductDataDto;

class ShopPopup : public BasePopup {
public:
    static constexpr const char* ErrorTitle = "The shop is not available now";
    static constexpr const char* ErrorText = "Please, try once again.";
    static constexpr const char* DefaultCategory = "combo";
    static constexpr float ComboSkuScale = 0.85f;
    // The tab keys, in the order of the template's pages and buttons.
    static constexpr const char* Categories[] = {"combo", "packs_with_elements", "hint_charges", "energy",
                                                 "gold"};

    // Set by the template.
    std::vector<Platform::ObjectRef<Platform::SceneObject>> categoryTransforms;
    std::vector<Platform::ObjectRef<SwitchButton>> typeSwitchButtons;
    Platform::ObjectRef<Platform::SceneObject> comboContainer;
    Platform::ObjectRef<Platform::SceneObject> packsContainer;
    Platform::ObjectRef<Platform::SceneObject> hintsContainer;
    Platform::ObjectRef<Platform::SceneObject> energyContainer;
    Platform::ObjectRef<Platform::SceneObject> goldContainer;
    Platform::Template productViewPrefab;
    Platform::Template packProductViewPrefab;
    Platform::Template comboProductViewPrefab;
    std::shared_ptr<Platform::Sprite> tipSprite;
    std::shared_ptr<Platform::Sprite> bluePrintSprite;
    Platform::ObjectRef<Platform::Button> dailyBonusButton;
    Platform::ObjectRef<Platform::Text> timerText;

    // The parameter is the tab key; an unknown key opens "combo".
    Platform::Task<> Open(std::any param = {}) override;
    void Update(float dt) override;

    void SwitchProductContainer(const std::string& categoryName);
    void SwitchProductContainer(SwitchButton* button, Platform::SceneObject* productContainer);
    // Starts a purchase unless one runs; not awaited.
    void OnPurchaseButtonClicked(const ProductDataDto& product, bool gold);

    // The selected tab's key; empty before one is selected.
    const std::string& CurrentCategory() const { return _currentCategory; }
    bool PurchaseInProgress() const { return _purchaseInProgress; }

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    void Initialize() override;

private:
    using Product = std::shared_ptr<StoreProduct>;

    Platform::Task<> BuildCards(std::vector<Product> products);
    void FillCard(BaseProductView& card, const StoreProduct& product);
    void PlaceOnTemplateCards(Platform::SceneObject* container, const std::vector<Product>& products);
    void SetUpDailyBonus();
    void EndPurchase();
    static Platform::Task<> RunPurchase(Platform::ObjectRef<ShopPopup> popup,
                                        std::shared_ptr<IStoreService> store, std::string productId,
                                        bool gold);

    Platform::DiContainer* _container = nullptr;
    std::shared_ptr<IStoreService> _storeService;
    std::shared_ptr<GoldService> _goldService;
    std::shared_ptr<IElementViewConfig> _elementViewConfig;
    std::shared_ptr<NotificationService> _notificationService;
    std::shared_ptr<ISkuViewFactory> _skuViewFactory;
    std::shared_ptr<DailyBonusService> _dailyBonusService;
    std::shared_ptr<IUserService> _userService;
    std::map<std::string, std::pair<Platform::SceneObject*, SwitchButton*>> _productCategories;
    std::vector<Platform::Subscription> _tabClicks;
    Platform::Subscription _dailyBonusClick;
    SwitchButton* _currentActiveButton = nullptr;
    Platform::SceneObject* _currentProductContainer = nullptr;
    std::string _currentCategory;
    bool _purchaseInProgress = false;
    std::optional<Platform::DateTime> _nextRewardTime;
};
