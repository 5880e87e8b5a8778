/*
 * Fills a shop item's view from a product and wires its two ways to pay. Both buttons call the one
 * stored purchase callback, with false from the price button and true from the gold button. Each
 * control is optional and is skipped when it isn't set.
 */
#include "Core/UI/Shop/BaseProductView.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "Core/UI/Shop/ProductInfoButton.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Service/Store/StoreProduct.h"

using namespace Platform;

std::string BaseProductView::PriceText(double price, const std::string& isoCurrencyCode) {
    return fmt::format("{:.2f} {}", price, isoCurrencyCode);
}

// Writes the shortest digits that read back as the same float, so 100 gives "100" and 2.5 gives
// "2.5".
std::string BaseProductView::GoldText(float priceInGold) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, priceInGold).ptr;
    return std::string(buffer, end);
}

// The figure is the original price as a percentage of the current one, not the percentage saved:
// 10 against 5 gives 200. Figures up to 101 give none, and the negated comparisons also turn away
// NaN.
std::optional<int> BaseProductView::DiscountFigure(float originalPrice, float currentPrice) {
    if (!(currentPrice > 0)) return std::nullopt; // no figure to divide by
    const float figure = originalPrice / currentPrice * 100.f;
    if (!(figure > 101.f) || !std::isfinite(figure)) return std::nullopt;
    return static_cast<int>(std::lround(figure));
}

void BaseProductView::Fill(const StoreProduct& product, int currentGold, Purchase purchase,
                           PopupHub* popupHub) {
    const ProductDataDto data = product.ProductDto.product.value_or(ProductDataDto{});
    _purchase = std::move(purchase);
    if (title) title->text = data.title.value_or("");
    if (description) description->text = data.description.value_or("");
    if (count) {
        // Amounts are added across all SKUs: 100 and 50 show as "x150".
        long long sum = 0;
        for (const SkuDto& sku : data.skus.value_or(std::vector<SkuDto>{}))
            sum += sku.amount;
        count->text = "x" + std::to_string(sum);
    }
    if (price) price->text = PriceText(product.Price, product.IsoCurrencyCode);
    if (purchaseButton)
        _purchaseClick = purchaseButton->onClick.AddListener([this] {
            if (_purchase) _purchase(false);
        });
    if (goldButton) {
        if (goldPrice) goldPrice->text = GoldText(data.price_in_gold);
        _goldClick = goldButton->onClick.AddListener([this] {
            if (_purchase) _purchase(true);
        });
        // A price equal to the balance is still affordable. This is worked out once per Fill, so a
        // changed balance needs another call.
        goldButton->interactable = data.price_in_gold <= static_cast<float>(currentGold);
    }
    if (discountBlock) {
        const auto figure = DiscountFigure(data.original_price, data.current_price);
        discountBlock->SetActive(figure.has_value());
        if (figure && discountText) discountText->text = std::to_string(*figure);
    }
    if (productInfoButton) productInfoButton->Setup(data.detailed_description.value_or(""), popupHub);
}
