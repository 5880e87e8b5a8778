#pragma once
// Every product card of the shop: title, description, item count, the store price with its button,
// the gold price with its button, the discount block and the info button. All parts but the title,
// the price and its button may be absent on a card's template.
#include <functional>
#include <optional>
#include <string>

#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

class PopupHub;
class ProductInfoButton;
struct StoreProduct;

class BaseProductView : public Platform::Component {
public:
    // Starts a purchase of the card's product; true: with gold.
    using Purchase = std::function<void(bool gold)>;

    // Set by the template.
    Platform::ObjectRef<Platform::Text> title;
    Platform::ObjectRef<Platform::Text> description;
    Platform::ObjectRef<Platform::Text> count;
    Platform::ObjectRef<Platform::Text> price;
    Platform::ObjectRef<Platform::Text> goldPrice;
    Platform::ObjectRef<Platform::Button> purchaseButton;
    Platform::ObjectRef<Platform::Button> goldButton;
    Platform::ObjectRef<Platform::SceneObject> discountBlock;
    Platform::ObjectRef<Platform::Text> discountText;
    Platform::ObjectRef<ProductInfoButton> productInfoButton;

    // Shows the product; the gold button takes taps only when `currentGold` pays for it now.
    void Fill(const StoreProduct& product, int currentGold, Purchase purchase, PopupHub* popupHub);

    // "1.99 USD": two decimals and the currency code.
    static std::string PriceText(double price, const std::string& isoCurrencyCode);
    // The shortest text that reads back as the same float, with a point: "40", "12.5".
    static std::string GoldText(float priceInGold);
    // The discount in percent of the current price, rounded; none when it is 101 or less or the
    // current price is not above 0.
    static std::optional<int> DiscountFigure(float originalPrice, float currentPrice);

private:
    Purchase _purchase;
    Platform::Subscription _purchaseClick;
    Platform::Subscription _goldClick;
};
