/*
 * Loads the store's products when the shop opens, turns them into cards on the tab pages and runs
 * purchases from those cards. Initialize ties each tab key to its page and button; Open awaits the
 * products, has BuildCards fill the pages, then selects the requested tab and sets up the daily
 * bonus row. An error while loading or building is handled in one place in Open. A tap on a card
 * goes through OnPurchaseButtonClicked to RunPurchase, which does not depend on the popup staying
 * alive and reports back through EndPurchase. _purchaseInProgress keeps a second purchase from
 * starting meanwhile.
 */
#include "Core/UI/Shop/ShopPopup.h"

#include <algorithm>
#include <stdexcept>

#include "Core/UI/CommonUI/SwitchStateButton.h"
#include "Core/UI/ElementButton/IElementViewConfig.h"
#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Shop/ComboProductView.h"
#include "Core/UI/Shop/ElementSkuView.h"
#include "Core/UI/Shop/InfinityEnergyProductView.h"
#include "Core/UI/Shop/PackProductView.h"
#include "Core/UI/Shop/ProductInfoButton.h"
#include "Core/UI/Shop/ShopButton.h"
#include "Core/UI/Sku/ISkuViewFactory.h"
#include "Core/UI/Sku/SkuSprites.h"
#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Core/UI/Sku/SkuViewTemplates.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Service/DailyBonus/DailyBonusService.h"
#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/Gold/GoldService.h"
#include "Service/Sound/GeneralSoundTypes.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

bool IsCategory(const StoreProduct& product, std::string_view category) {
    return product.ProductDto.product && product.ProductDto.product->category.value_or("") == category;
}
// The product data must be present: this dereferences it unchecked. Open and BuildCards drop
// products without it before they reach any caller.
const ProductDataDto& Data(const StoreProduct& product) {
    return *product.ProductDto.product;
}
std::string Id(const StoreProduct& product) {
    return product.ProductDto.product ? product.ProductDto.product->product_id.value_or("") : "";
}

// Takes the service by value, so the coroutine itself keeps it alive after the shop is gone.
Task<> OfferDailyBonus(std::shared_ptr<DailyBonusService> service) {
    co_await service->Start(true);
}

} // namespace

// Any of these may come back null, and the code that uses them checks for it. Without a store
// service Open fails with its error toast; without a gold service the cards are filled as if the
// player had 0 gold.
void ShopPopup::InjectServices(DiContainer& container) {
    _container = &container;
    _storeService = container.TryResolve<IStoreService>();
    _goldService = container.TryResolve<GoldService>();
    _elementViewConfig = container.TryResolve<IElementViewConfig>();
    _notificationService = container.TryResolve<NotificationService>();
    _skuViewFactory = container.TryResolve<ISkuViewFactory>();
    _dailyBonusService = container.TryResolve<DailyBonusService>();
    _userService = container.TryResolve<IUserService>();
}

void ShopPopup::Initialize() {
    BasePopup::Initialize();
    for (std::size_t i = 0; i < std::size(Categories); ++i) {
        SceneObject* page = i < categoryTransforms.size() ? categoryTransforms[i].Get() : nullptr;
        SwitchButton* button = i < typeSwitchButtons.size() ? typeSwitchButtons[i].Get() : nullptr;
        // The key is entered even when the template lacks the page or the button, so Open still
        // knows it; the missing part is null and is skipped when switching.
        _productCategories[Categories[i]] = {page, button};
        if (button && button->button)
            _tabClicks.push_back(button->button->onClick.AddListener(
                [this, button, page] { SwitchProductContainer(button, page); }));
    }
    // No tab is selected yet, so every page is hidden and every button is put in its off state.
    for (auto& [key, tab] : _productCategories) {
        if (tab.first) tab.first->SetActive(false);
        if (tab.second) tab.second->Switch(false);
    }
}

void ShopPopup::SwitchProductContainer(const std::string& categoryName) {
    const auto found = _productCategories.find(categoryName);
    if (found == _productCategories.end()) return;
    // The pair holds the page first and the button second, the reverse of the overload's
    // parameters.
    SwitchProductContainer(found->second.second, found->second.first);
}

void ShopPopup::SwitchProductContainer(SwitchButton* button, SceneObject* productContainer) {
    // The old tab goes off before the new one goes on. In the opposite order, a tap on the tab
    // already selected would leave it hidden.
    if (_currentActiveButton) _currentActiveButton->Switch(false);
    if (_currentProductContainer) _currentProductContainer->SetActive(false);
    _currentActiveButton = button;
    _currentProductContainer = productContainer;
    if (button) button->Switch(true);
    if (productContainer) productContainer->SetActive(true);
    _currentCategory.clear();
    // A tab button's tap passes only pointers, so the key is found again by matching both button
    // and page.
    for (const auto& [key, tab] : _productCategories)
        if (tab.second == button && tab.first == productContainer) _currentCategory = key;
}

Task<> ShopPopup::Open(std::any param) {
    std::string category = DefaultCategory;
    // The key is copied out here, before param is moved into the base class. Only a std::string
    // counts: a plain character pointer in the any gives null here and opens the default tab.
    if (const auto* key = std::any_cast<std::string>(&param)) category = *key;
    if (!_productCategories.contains(category)) {
        Log::Warning("The shop has no tab '{}'; it opens on {}", category, DefaultCategory);
        category = DefaultCategory;
    }
    if (soundService) SoundServiceExtensions::Play(*soundService, GeneralSoundTypes::ShopIconTap);
    ShowSpinner();
    co_await BasePopup::Open(std::move(param));

    // A coroutine may not await inside a catch handler, so the message is kept and the toast and
    // Close follow after the try block.
    std::string failure;
    try {
        if (!_storeService) throw std::runtime_error("no store service");
        const IStoreService::Products products = co_await _storeService->GetProducts();
        std::vector<Product> visible;
        if (products)
            for (const Product& product : *products)
                if (product && product->ProductDto.product && product->ProductDto.product->visible_in_shop)
                    visible.push_back(product);
        co_await BuildCards(std::move(visible));
    } catch (const OperationCanceledException&) {
        // Cancellation goes on to the awaiting caller and is not reported as a shop failure.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    HideSpinner();
    if (!failure.empty()) {
        Log::Error("The shop could not show its products: {}", failure);
        if (_notificationService) _notificationService->ShowError(ErrorTitle, ErrorText);
        co_await Close();
        co_return;
    }
    // Initialize left the pages hidden; the requested one is shown now that its cards exist.
    SwitchProductContainer(category);
    SetUpDailyBonus();
}

void ShopPopup::SetUpDailyBonus() {
    SceneObject* row =
        timerText ? timerText->Transform().Parent() ? &timerText->Transform().Parent()->Object() : nullptr
                  : nullptr;
    // Without a loaded progress record there is no time to count down to.
    if (!_dailyBonusService || !_dailyBonusService->State()) {
        if (row) row->SetActive(false);
        return;
    }
    // Setting this time is what lets Update write the label; until then the optional is empty and
    // the text stays as it was.
    _nextRewardTime = _dailyBonusService->GetNextRewardTime().first;
    if (row) row->SetActive(true);
    if (dailyBonusButton)
        _dailyBonusClick = dailyBonusButton->onClick.AddListener([this] {
            PopupHub* hub = popupHub.Get();
            if (!hub) return;
            // The handler takes the hub and the service into locals first, so nothing after the
            // start of the close reads from this popup.
            auto service = _dailyBonusService;
            hub->Tasks().Start(hub->CloseCurrentPopup(), "close the shop");
            hub->Tasks().Start(OfferDailyBonus(service), "offer the daily bonus");
        });
    // Writes the label at once instead of leaving the template's text until the next frame.
    Update(0);
}

void ShopPopup::Update(float) {
    if (_nextRewardTime && timerText) timerText->text = ShopButton::Countdown(*_nextRewardTime);
}

void ShopPopup::FillCard(BaseProductView& card, const StoreProduct& product) {
    // The purchase callback gets its own copy of the product data, so a later tap does not depend
    // on the product passed here. The gold amount, in contrast, is read once, when the card is
    // filled.
    const ProductDataDto data = Data(product);
    card.Fill(
        product, _goldService ? _goldService->GetCurrentGold() : 0,
        [this, data](bool gold) { OnPurchaseButtonClicked(data, gold); }, popupHub.Get());
}

void ShopPopup::PlaceOnTemplateCards(SceneObject* container, const std::vector<Product>& products) {
    if (!container) return;
    std::vector<BaseProductView*> cards;
    // Timed-energy cards may sit on the same page; they are left out here because BuildCards fills
    // them from a separate list.
    for (BaseProductView* card : container->GetComponentsInChildren<BaseProductView>(true))
        if (!dynamic_cast<InfinityEnergyProductView*>(card)) cards.push_back(card);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Cards and products are paired by position. With 4 cards and 3 products the last card is
        // hidden; with 3 cards and 4 products the fourth product gets no card.
        if (i < products.size()) {
            cards[i]->Object().SetActive(true);
            FillCard(*cards[i], *products[i]);
        } else {
            cards[i]->Object().SetActive(false);
        }
    }
}

// Expects products that Open has already filtered, each with its product data. Exceptions from
// here end up in Open, which shows the error toast and closes the shop.
Task<> ShopPopup::BuildCards(std::vector<Product> products) {
    if (!_container) throw std::runtime_error("no container");
    DiContainer& container = *_container;
    // Selects products by category in the order the store gave them; the break keeps a product
    // from being added twice.
    const auto of = [&](std::initializer_list<std::string_view> categories) {
        std::vector<Product> chosen;
        for (const Product& product : products)
            for (std::string_view category : categories)
                if (IsCategory(*product, category)) {
                    chosen.push_back(product);
                    break;
                }
        return chosen;
    };

    // Packs: a flask per item, in its rarity.
    for (const Product& product : of({ProductDataDto::CategoryPacks})) {
        if (!packsContainer) break;
        auto* card = InstantiateTemplate<PackProductView>(packProductViewPrefab, &packsContainer->Transform(),
                                                          container);
        // Must come before the flasks: SetElementSku throws while the card has no container.
        card->container = &container;
        for (const SkuDto& sku : Data(*product).skus.value_or(std::vector<SkuDto>{})) {
            // Common remains when the metadata is no object or its "rarity" is missing or not a
            // string.
            ElementRarity rarity = ElementRarity::Common;
            if (sku.metadata.is_object())
                if (const auto found = sku.metadata.find("rarity");
                    found != sku.metadata.end() && found->is_string())
                    rarity = ElementRarityExtensions::Parse(
                        std::string_view(found->get_ref<const std::string&>()));
            card->SetElementSku(_elementViewConfig ? _elementViewConfig->FlaskSprite(rarity) : nullptr,
                                sku.amount);
        }
        FillCard(*card, *product);
    }

    // Hints and blueprints, by their order in the tab.
    auto hints = of({ProductDataDto::CategoryHints, ProductDataDto::CategoryBlueprints});
    // The sort is stable, so products with the same order number keep the store's order.
    std::stable_sort(hints.begin(), hints.end(), [](const Product& a, const Product& b) {
        return Data(*a).order_in_shop_tab < Data(*b).order_in_shop_tab;
    });
    for (const Product& product : hints) {
        if (!hintsContainer) break;
        auto* card =
            InstantiateTemplate<ProductView>(productViewPrefab, &hintsContainer->Transform(), container);
        FillCard(*card, *product);
        if (card->iconImage)
            card->iconImage->sprite =
                IsCategory(*product, ProductDataDto::CategoryHints) ? tipSprite : bluePrintSprite;
    }

    PlaceOnTemplateCards(goldContainer.Get(), of({ProductDataDto::CategoryGold}));

    std::vector<Product> energy, infinite;
    for (const Product& product : of({ProductDataDto::CategoryEnergy})) {
        const std::string id = Id(*product);
        // Ids containing "infinite" belong on the timed cards, the rest on the ordinary ones.
        // "infinite_energy_unl" goes into neither list and so is not shown on this tab.
        if (id.find("infinite") == std::string::npos)
            energy.push_back(product);
        else if (id != "infinite_energy_unl")
            infinite.push_back(product);
    }
    PlaceOnTemplateCards(energyContainer.Get(), energy);
    if (SceneObject* page = energyContainer.Get()) {
        const auto cards = page->GetComponentsInChildren<InfinityEnergyProductView>(true);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            cards[i]->Object().SetActive(i < infinite.size());
            if (i >= infinite.size()) continue;
            FillCard(*cards[i], *infinite[i]);
            // The first item's amount is the duration in seconds: 7200 reads "2 H". Without items
            // the template's text stays.
            const auto& skus = Data(*infinite[i]).skus;
            if (cards[i]->infinityEnergyText && skus && !skus->empty())
                cards[i]->infinityEnergyText->text =
                    InfinityEnergyProductView::DurationText(skus->front().amount);
        }
    }

    // Combos and the custom offers, by order and then by price.
    std::vector<Product> offers;
    if (const auto personal = of({ProductDataDto::CategoryPersonalOffer});
        !personal.empty() && _storeService) {
        auto list = std::make_shared<const std::vector<Product>>(personal);
        const IStoreService::Products decorated = co_await _storeService->GetCustomProducts(list);
        // This list comes from a second store call and has not passed Open's filter, so null
        // products and missing data are dropped again.
        if (decorated)
            for (const Product& product : *decorated)
                if (product && product->ProductDto.product) offers.push_back(product);
    }
    auto combos = of({ProductDataDto::CategoryCombo});
    std::shared_ptr<const User> user;
    if (_userService) user = co_await _userService->GetUser(false); // no co_await inside ?: with GCC 12
    // A player who has infinite energy forever is not shown combos with an "infinite_energy" item
    // of amount 0. A combo whose such item has amount 3600 stays.
    if (user && user->UserEnergy.InfiniteEnergyForever)
        std::erase_if(combos, [](const Product& product) {
            const auto& skus = Data(*product).skus;
            return skus && std::any_of(skus->begin(), skus->end(), [](const SkuDto& sku) {
                       return sku.sku_type.value_or("") == "infinite_energy" && sku.amount == 0;
                   });
        });
    // The offers join after the filter above, so it does not apply to them, and before the sort,
    // so they mix with the combos.
    combos.insert(combos.end(), offers.begin(), offers.end());
    // The order number wins over the price: order 1 at 9.99 comes before order 2 at 0.99. The
    // price decides only between equal orders, and full ties keep combos ahead of offers.
    std::stable_sort(combos.begin(), combos.end(), [](const Product& a, const Product& b) {
        if (Data(*a).order_in_shop_tab != Data(*b).order_in_shop_tab)
            return Data(*a).order_in_shop_tab < Data(*b).order_in_shop_tab;
        return a->Price < b->Price;
    });
    for (const Product& product : combos) {
        if (!comboContainer) break;
        auto* card = InstantiateTemplate<ComboProductView>(comboProductViewPrefab,
                                                           &comboContainer->Transform(), container);
        FillCard(*card, *product);
        card->SetIcon(Id(*product));
        // A card without an item container needs no factory, so the check for one comes after
        // this.
        if (!card->skuContainer) continue;
        if (!_skuViewFactory) throw std::runtime_error("no reward-item factory");
        for (const SkuDto& sku : Data(*product).skus.value_or(std::vector<SkuDto>{})) {
            SkuView* view =
                _skuViewFactory->Create(SkuViewParams(&card->skuContainer->Transform(), sku, true));
            view->Transform().localScale = {ComboSkuScale, ComboSkuScale};
        }
    }
}

void ShopPopup::OnPurchaseButtonClicked(const ProductDataDto& product, bool gold) {
    // One purchase at a time: taps on any card are ignored until EndPurchase clears the flag.
    if (_purchaseInProgress) return;
    PopupHub* hub = popupHub.Get();
    if (!hub || !_storeService) return;
    // Flag and spinner are set before the task starts, so EndPurchase finds both to undo however
    // soon the purchase ends.
    _purchaseInProgress = true;
    ShowSpinner();
    // On the hub's tasks: a purchase with gold closes the shop before it ends.
    hub->Tasks().Start(
        RunPurchase(ObjectRef<ShopPopup>(this), _storeService, product.product_id.value_or(""), gold),
        "shop purchase");
}

// Static, with its arguments by value: the coroutine owns the store and the id, and reaches the
// popup only through a reference it looks up after the await.
Task<> ShopPopup::RunPurchase(ObjectRef<ShopPopup> popup, std::shared_ptr<IStoreService> store,
                              std::string productId, bool gold) {
    std::string failure;
    try {
        co_await store->StartPurchase(productId, gold);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) Log::Error("The purchase of {} failed: {}", productId, failure);
    // Runs after a failed purchase too, so the player can try again; if the popup is gone there is
    // nothing to reset.
    if (ShopPopup* shop = popup.Get()) shop->EndPurchase();
}

void ShopPopup::EndPurchase() {
    HideSpinner();
    _purchaseInProgress = false;
}
