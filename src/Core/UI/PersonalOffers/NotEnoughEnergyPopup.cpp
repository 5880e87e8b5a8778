/*
 * Offers a store product and a rewarded ad side by side when energy runs out. Fill does the work
 * in order: it picks the product, shows its price, first item and value, arms the purchase, and
 * only then asks whether an ad is available and wires the ad button. WatchAd is the second path:
 * it shows the ad, collects the reward if it was watched and closes through the hub. ChooseProduct
 * and ValueText are static and depend only on their arguments.
 */
#include "Core/UI/PersonalOffers/NotEnoughEnergyPopup.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

#include "Core/UI/EnergyBar/EnergyBarSprites.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/Popup/PopupTemplate.h"
#include "Core/UI/Sku/ISkuViewFactory.h"
#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewParams.h"
#include "Core/UI/Sku/SkuViewTemplates.h"
#include "Core/UI/TemplateKit.h"
#include "Core/UI/Theme.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/EnergyBar/EnergyBarService.h"
#include "Service/Rewards/RewardService.h"
#include "Service/Store/IStoreService.h"

using namespace Platform;

// Services missing from the container stay null here. Fill insists on those it uses directly,
// while a missing remote configuration merely leaves the product choice to the fallback, and the
// reward service is checked when a reward is collected.
void NotEnoughEnergyPopup::InjectServices(DiContainer& container) {
    OfferPopup::InjectServices(container);
    _dynamicAdsService = container.TryResolve<DynamicAdsService>();
    _rewardService = container.TryResolve<RewardService>();
    _energyBarService = container.TryResolve<EnergyBarService>();
    _skuViewFactory = container.TryResolve<ISkuViewFactory>();
    _remoteConfig = container.TryResolve<Firebase::RemoteConfig>();
}

Task<> NotEnoughEnergyPopup::Fill() {
    if (!_storeService || !_dynamicAdsService || !_energyBarService || !_skuViewFactory)
        throw std::runtime_error("NotEnoughEnergyPopup: a service it needs is not bound");
    // Without a remote configuration the id is empty, which makes ChooseProduct skip the search by
    // id.
    const std::string configuredId = _remoteConfig ? _remoteConfig->GetValue(ProductIdKey).StringValue : "";
    auto listing = _storeService->GetProducts();
    const IStoreService::Products products = co_await listing;
    ShowContent();
    const auto product =
        ChooseProduct(products ? *products : std::vector<std::shared_ptr<StoreProduct>>{}, configuredId);
    if (!product) throw std::runtime_error("NotEnoughEnergyPopup: fewer than two energy products");
    // ChooseProduct returns only products that carry data, so this dereference needs no check of
    // its own. The reference stays valid across the later waits because the local product pointer
    // keeps its owner alive.
    const ProductDataDto& data = *product->ProductDto.product;
    if (priceText) priceText->text = PriceText(*product);
    if (titleText) titleText->text = data.title.value_or("");
    if (!data.skus || data.skus->empty())
        throw std::runtime_error("NotEnoughEnergyPopup: the product " + data.product_id.value_or("") +
                                 " has no items");
    RectTransform* container = skusContainer ? &skusContainer->Transform() : &Transform();
    // Only the first item of the product is displayed, even when it has several.
    _skuViewFactory->Create(SkuViewParams(container, data.skus->front(), true));
    if (valueText) valueText->text = ValueText(data.original_price, data.current_price);
    // The purchase is armed before the ad query, so the player can buy while the availability of
    // an ad is still being checked.
    AttachPurchase(data.product_id.value_or(""), PurchaseEvent);

    std::string key = DynamicAdsService::RewardedAdEnergyKey;
    auto availability = _dynamicAdsService->CanShowAd(std::move(key));
    const bool canShow = co_await availability;
    if (!canShow) {
        if (watchAdsButton) watchAdsButton->interactable = false;
        if (watchAdsButtonText) watchAdsButtonText->text = TryLaterText;
        if (plusEnergy) plusEnergy->SetActive(false);
    }
    // The click is wired only after the availability answer, so a tap made earlier starts no ad.
    if (watchAdsButton)
        listeners.push_back(
            watchAdsButton->onClick.AddListener([this] { Tasks().Start(WatchAd(), "watch an energy ad"); }));
    if (watchAdsText)
        watchAdsText->text =
            fmt::format("+{0}", _energyBarService->GetEnergyBarDefaultSettings().EnergyPerAd);
}

// The button is disabled first, so one offer cannot start two ads. An ad left unwatched skips the
// reward but still closes the popup; an exception from the ad or the reward skips the closing too.
Task<> NotEnoughEnergyPopup::WatchAd() {
    if (watchAdsButton) watchAdsButton->interactable = false;
    if (!_dynamicAdsService) throw std::runtime_error("NotEnoughEnergyPopup: no ads service");
    std::string key = DynamicAdsService::RewardedAdEnergyKey;
    auto show = _dynamicAdsService->ShowAd(std::move(key));
    const bool watched = co_await show;
    if (watched) co_await RewardReceived();
    if (PopupHub* hub = popupHub.Get()) co_await hub->CloseCurrentPopup();
}

Task<> NotEnoughEnergyPopup::RewardReceived() {
    if (!_rewardService) throw std::runtime_error("NotEnoughEnergyPopup: no reward service");
    // The reward is identified by its key and carries an empty item list.
    RewardDto reward{AdsEnergy, AdsEnergy, std::vector<SkuDto>{}, false};
    auto collect = _rewardService->Collect(std::move(reward));
    co_await collect;
}

std::shared_ptr<StoreProduct>
NotEnoughEnergyPopup::ChooseProduct(const std::vector<std::shared_ptr<StoreProduct>>& products,
                                    const std::string& configuredId) {
    // Gives null for an empty entry or one without product data, so both searches below skip such
    // entries instead of dereferencing them.
    auto data = [](const std::shared_ptr<StoreProduct>& product) -> const ProductDataDto* {
        return product && product->ProductDto.product ? &*product->ProductDto.product : nullptr;
    };
    // The configured product may be of any category. A product with an unset id never equals the
    // configured one, and an id that is not listed falls through to the search by category.
    if (!configuredId.empty())
        for (const auto& product : products)
            if (const auto* d = data(product); d && d->product_id == configuredId) return product;
    // The counter rises only for energy products, because the earlier conditions short-circuit.
    // For a list of modifiers, energy A, energy B the result is B; with energy A alone the count
    // stops at 1 and the result is null.
    int energy = 0;
    for (const auto& product : products)
        if (const auto* d = data(product);
            d && d->category == ProductDataDto::CategoryEnergy && ++energy == 2)
            return product;
    return nullptr;
}

std::string NotEnoughEnergyPopup::ValueText(float originalPrice, float currentPrice) {
    // Written as a negation so that a price that is not a number is rejected along with zero and
    // negative ones.
    if (!(currentPrice > 0)) return "";
    const float value = originalPrice / currentPrice * 100.0f;
    // Converting a quotient outside the int range (or not a number) is undefined.
    if (!(std::abs(value) < static_cast<float>(std::numeric_limits<int>::max()))) return "";
    // The cast drops the fraction: an original price of 5 and a current price of 3 give about
    // 166.67, shown as "166 %".
    return fmt::format("{0} %", static_cast<int>(value));
}

Template NotEnoughEnergyPopup::MakeTemplate() {
    return [](RectTransform* parent, DiContainer&) -> SceneObject* {
        constexpr Vector2 PanelSize{900, 1000};
        auto& root = PopupTemplate::MakeRoot(parent, "NotEnoughEnergyPopup");
        auto& popup = root.AddComponent<NotEnoughEnergyPopup>();
        Text* title = nullptr;
        auto& content = MakeFrame(root, popup, PanelSize, title);
        popup.titleText = title;

        const Vector2 item = SkuViewTemplates::LargeSize;
        // The item is centred and the value badge starts 20 to the right of it. For an item 400
        // wide in the 900 panel, the item spans 250 to 650 and the badge 670 to 830.
        auto& skus = TemplateKit::Place(content, "Skus", (PanelSize.x - item.x) / 2, 150, item.x, item.y);
        popup.skusContainer = &skus;
        auto& value = TemplateKit::Place(content, "Value", (PanelSize.x + item.x) / 2 + 20, 150, 160, 70);
        TemplateKit::Rounded(value, Theme::Error, Theme::Radius);
        popup.valueText =
            &TemplateKit::Label(TemplateKit::Stretched(value, "Text"), "", Theme::SmallSize + 4, Theme::Text);
        popup.valueText->fontStyle = FontStyle::Bold;

        MakeBuyButton(content, popup, 500);

        TemplateKit::Fill(TemplateKit::Row(content, "Divider", 672, 4, 80, 80), Theme::PanelBorder);

        auto& reward = TemplateKit::Row(content, "AdReward", 700, 90, 0, 0);
        // With centred pivots the offsets place the middles of both parts: the mark spans -96 to
        // -24 around the row's centre and the amount -10 to 150, which leaves a gap of 14.
        auto& mark = TemplateKit::Anchored(reward, "PlusEnergy", {0.5f, 0.5f}, {-60, 0}, {72, 72});
        mark.Transform().pivot = {0.5f, 0.5f};
        auto& icon = TemplateKit::Fill(mark, Color::White());
        icon.sprite = EnergyBarSprites::Of(mark).energyIcon;
        icon.preserveAspect = true;
        // Without a sprite the mark becomes a plain block of the accent colour instead of a white
        // one.
        if (!icon.sprite) icon.color = Theme::Accent;
        popup.plusEnergy = &mark;
        auto& amount = TemplateKit::Anchored(reward, "Amount", {0.5f, 0.5f}, {70, 0}, {160, 90});
        amount.Transform().pivot = {0.5f, 0.5f};
        popup.watchAdsText =
            &TemplateKit::Label(amount, "", Theme::BodySize + 4, Theme::Text, TextAnchor::MiddleLeft);
        popup.watchAdsText->fontStyle = FontStyle::Bold;

        auto& watch = CentredButton(content, "WatchAdsButton", 810);
        popup.watchAdsButton = &TemplateKit::MakeButton(watch, Theme::ButtonFace, WatchAdText);
        // Relies on MakeButton naming its caption child "Text"; the result is dereferenced
        // unchecked. Fill needs this reference to change the caption when no ad is available.
        popup.watchAdsButtonText = watch.Find("Text")->GetComponent<Text>();

        PopupTemplate::AddSpinner(root, popup);
        return &root;
    };
}
