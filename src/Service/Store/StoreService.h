#pragma once
// The client's single door to everything that is bought. Joins the backend's catalogue with the app
// store: a product is listed when the store knows it, has it available and the catalogue counts it
// above 0. Every way of buying ends with the backend's "purchase" call and the reward popup:
// - store money: the store sells the product; the client tells the backend, grants the custom
//   offer's reward, confirms the purchase at the store and shows the rewards, which the player claims;
// - gold: the backend takes the gold and answers with the updated player and the reward;
// - a gift: the backend grants the product for free.
// Only one store-money purchase is pending at a time; its result belongs to its product. The running
// in-app revenue is kept on the backend, in whole cents, and the thresholds it crosses are logged.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Purchasing/Purchasing.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/RewardDto.h"
#include "Service/Store/IStoreService.h"

namespace Platform::Firebase {
class Analytics;
class Crashlytics;
} // namespace Platform::Firebase
namespace Platform::Purchasing {
class AppStore;
}

class CatalogBackendService;
class CustomProductService;
class ICurrentPopupCloser;
class IRewardablePopupOpener;
class IUserService;
struct UserDto;

class StoreService final : public IStoreService,
                           public Platform::Purchasing::IStoreListener,
                           public std::enable_shared_from_this<StoreService> {
public:
    static constexpr const char* EnvironmentName = "production";
    // Applies a player record that a backend answer carried (the account service's UpdateUser).
    using UpdateUser = std::function<void(const UserDto&)>;

    StoreService(std::shared_ptr<CatalogBackendService> catalogBackendService,
                 std::shared_ptr<CustomProductService> customProductService,
                 std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                 std::shared_ptr<ICurrentPopupCloser> popupCloser,
                 std::shared_ptr<IRewardablePopupOpener> rewardablePopups,
                 std::shared_ptr<Platform::Purchasing::AppStore> store,
                 std::shared_ptr<Platform::Firebase::Analytics> analytics,
                 std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

    // The loading step: registers the catalogue's products and starts the store. Never fails.
    Platform::Task<> Init();

    // The store's answers.
    void
    OnPurchaseFailed(const Platform::Purchasing::Product& product,
                     const Platform::Purchasing::PurchaseFailureDescription& failureDescription) override;
    void OnInitializeFailed(Platform::Purchasing::InitializationFailureReason reason);
    void OnInitializeFailed(Platform::Purchasing::InitializationFailureReason reason,
                            const std::string& message) override;
    Platform::Purchasing::PurchaseProcessingResult
    OnPurchaseCompleted(const Platform::Purchasing::Product& product) override;
    void OnPurchaseFailed(const Platform::Purchasing::Product& product,
                          Platform::Purchasing::PurchaseFailureReason reason) override;
    void OnInitialized(Platform::Purchasing::IStoreController& controller) override;

    Platform::Task<bool> StartPurchase(std::string productId, bool gold) override;
    Platform::Task<> GiveReward(std::string productId) override;
    Platform::Task<Products> GetProducts() override;
    Platform::Task<bool> RestoreTransactions() override;
    Platform::Task<Products> GetCustomProducts(Products products) override;

    // The revenue thresholds crossed going from one total to the other, ascending.
    std::vector<int> CrossedThresholds(double currentRevenue, double newRevenue) const;
    // The total after adding a catalogue price, in whole cents.
    static double AddRevenue(double currentRevenue, float price);

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    struct PendingPurchase {
        std::string productId;
        Platform::CompletionSource<bool> result;
    };

    Platform::Task<bool> EnsureInitialized();
    Platform::Task<> ConfirmPurchase(Platform::Purchasing::Product product);
    Platform::Task<> WriteAnalytics(std::string productId);
    void LogSpentEvent(double currentRevenue, double newRevenue);
    Platform::Task<bool> BuyWithGold(std::string productId);
    Platform::Task<bool> BuyWithStoreMoney(std::string productId);
    // Closes the popup showing, when one shows.
    Platform::Task<> CloseCurrentPopup();
    // Opens the reward popup at once; ends when it has closed.
    Platform::Task<> OpenRewardPopup(RewardDto reward);
    // Completes the pending purchase of this product, if one is pending.
    void CompletePending(const std::string& productId, bool result);

    std::shared_ptr<CatalogBackendService> _catalogBackendService;
    std::shared_ptr<CustomProductService> _customProductService;
    std::shared_ptr<IUserService> _userService;
    UpdateUser _updateUser;
    std::shared_ptr<ICurrentPopupCloser> _popupHub;
    std::shared_ptr<IRewardablePopupOpener> _rewardablePopups;
    std::array<int, 3> _spentInts{20, 50, 100};
    Platform::Purchasing::IStoreController* _storeController = nullptr;
    std::optional<PendingPurchase> _purchaseCompletionSource;
    std::vector<ProductDto> _lastProducts;
    Platform::CompletionSource<bool> _initCompletionSource;
    bool _isInitialized = false;
    std::shared_ptr<Platform::Purchasing::AppStore> _store;
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    Platform::TaskScope _tasks; // last: ends the confirmations before the members they use
};
