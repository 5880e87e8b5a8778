#pragma once
// Stand-in for the app store's in-app purchasing. Its product table (id, price, localized price text,
// currency, availability) is a JSON file of ours:
//   {"products": [{"id": "gold_100", "price": 0.99, "localized_price": "$0.99", "currency": "USD",
//                  "available": true}]}
// Registered products the table lists are the store's products. The store answers through the
// listener on the main thread, a frame or more later: its start, and each purchase after the delay
// of the purchase's outcome. A completed purchase gets a fresh transaction id and is kept in the
// pending file until it is confirmed; the next start delivers every purchase still kept there again.
// The test surface (or the deployment settings, see PurchasingSettings) chooses the outcomes.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Purchasing/Purchasing.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

namespace Platform::Purchasing {

class AppStore final : public IStoreController {
public:
    static constexpr const char* PendingFileName = "purchases.json";

    struct Outcome {
        enum class Kind { Complete, Fail, Cancel };
        Kind kind = Kind::Complete;
        PurchaseFailureReason reason = PurchaseFailureReason::PaymentDeclined; // of a failure
        std::string message; // a failure with a message is reported in the detailed form
        double delaySeconds = 0.5;
    };

    // pendingFile: where unconfirmed purchases are kept between runs.
    AppStore(std::filesystem::path productTable, std::filesystem::path pendingFile);

    // Readies the purchasing services for the named environment; fails when failServicesWith is set.
    Task<> InitializeServices(std::string environmentName);
    // Registers the products and starts the store; the listener hears how the start ended.
    void Initialize(std::weak_ptr<IStoreListener> listener, ConfigurationBuilder builder);

    const Product* FindProduct(std::string_view id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const Product& product) override;

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

    // Test surface.
    std::filesystem::path productTable; // read when the store starts
    std::optional<std::string> failServicesWith;
    std::optional<InitializationFailureReason> failStartWith;
    std::string failStartMessage;
    double startDelaySeconds = 0;
    Outcome outcome;                                      // of every purchase without its own
    std::map<std::string, Outcome, std::less<>> outcomes; // by product id
    const std::string& EnvironmentName() const { return _environmentName; }
    const std::vector<std::string>& RegisteredIds() const { return _registered; }
    const std::vector<std::string>& StartedPurchases() const { return _startedPurchases; }
    const std::vector<std::string>& ConfirmedTransactions() const { return _confirmed; }
    const std::vector<Product>& PendingPurchases() const { return _pending; }
    bool IsStarted() const { return _isStarted; }

private:
    Task<> Start(std::weak_ptr<IStoreListener> listener);
    Task<> Purchase(std::string productId, Outcome chosen, bool owns);
    void LoadTable();
    void LoadPending();
    void SavePending() const;

    std::filesystem::path _pendingFile;
    std::string _environmentName;
    std::vector<std::string> _registered;
    std::vector<Product> _products; // registered and in the table, in registration order
    std::vector<Product> _pending;
    std::weak_ptr<IStoreListener> _listener;
    bool _isStarted = false;
    std::optional<std::string> _inProgress;
    std::vector<std::string> _startedPurchases;
    std::vector<std::string> _confirmed;
    TaskScope _tasks; // last: ends the answers still to come before the members they use
};

} // namespace Platform::Purchasing
