#pragma once
// What the app store's in-app purchasing hands the game: products with the store's prices, the
// controller that starts and confirms purchases, and the listener the store answers through.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Purchasing {

enum class ProductType { Consumable, NonConsumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    PaymentDeclined,
    UserCancelled,
    Unknown
};

// The names the store reports its reasons by ("PaymentDeclined").
std::string_view NameOf(InitializationFailureReason reason);
std::string_view NameOf(PurchaseFailureReason reason);

struct ProductMetadata {
    std::string localizedPriceString; // "$0.99"
    double localizedPrice = 0;
    std::string isoCurrencyCode; // "USD"
};

struct Product {
    std::string definitionId;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    std::string transactionId;           // set on a product a purchase reports
    bool appleProductIsRestored = false; // a restored purchase on Apple's store; never on this store
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// What the listener answers a completed purchase: done with it, or keep it until it is confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

// The products to register with the store.
class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(std::string module = "standard") : _module(std::move(module)) {}
    ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
        _products.emplace_back(std::move(id), type);
        return *this;
    }
    const std::string& Module() const { return _module; }
    const std::vector<std::pair<std::string, ProductType>>& Products() const { return _products; }

private:
    std::string _module;
    std::vector<std::pair<std::string, ProductType>> _products;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The registered product the store knows by this id; none otherwise.
    virtual const Product* FindProduct(std::string_view id) const = 0;
    // The store answers later through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Ends a purchase the listener kept pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Every callback arrives on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult OnPurchaseCompleted(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
};

} // namespace Platform::Purchasing
