/*
 * Sells products for store money or gold, hands out gifts, and shows the rewards that result. Init
 * gives the app store the catalogue's product ids, and the store answers through the listener
 * callbacks, which settle the result that EnsureInitialized waits on. A store purchase works the
 * same way: BuyWithStoreMoney leaves a pending result, and ConfirmPurchase or a failure callback
 * settles it through CompletePending. Gold purchases and gifts go straight to the backend. Reward
 * popups and revenue records mostly run in the task scope, so a buyer does not wait for them.
 */
#include "Service/Store/StoreService.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Log/Log.h"
#include "Platform/Purchasing/AppStore.h"
#include "Service/App/ICurrentPopupCloser.h"
#include "Service/Backend/CatalogBackendService.h"
#include "Service/Rewards/IRewardablePopupOpener.h"
#include "Service/Store/CustomProductService.h"
#include "Service/User/IUserService.h"

using namespace Platform;
using namespace Platform::Purchasing;

namespace {

// An absent reward, an absent item list and an empty list all count as nothing to show.
bool HasItems(const std::optional<RewardDto>& reward) {
    return reward && reward->skus && !reward->skus->empty();
}

} // namespace

StoreService::StoreService(std::shared_ptr<CatalogBackendService> catalogBackendService,
                           std::shared_ptr<CustomProductService> customProductService,
                           std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                           std::shared_ptr<ICurrentPopupCloser> popupCloser,
                           std::shared_ptr<IRewardablePopupOpener> rewardablePopups,
                           std::shared_ptr<AppStore> store, std::shared_ptr<Firebase::Analytics> analytics,
                           std::shared_ptr<Firebase::Crashlytics> crashlytics)
    : _catalogBackendService(std::move(catalogBackendService)),
      _customProductService(std::move(customProductService)), _userService(std::move(userService)),
      _updateUser(std::move(updateUser)), _popupHub(std::move(popupCloser)),
      _rewardablePopups(std::move(rewardablePopups)), _store(std::move(store)),
      _analytics(std::move(analytics)), _crashlytics(std::move(crashlytics)) {}

Task<> StoreService::Init() {
    if (_isInitialized) co_return;
    // Waiters on a result still open keep waiting for this start instead of being dropped.
    if (_initCompletionSource.IsCompleted()) _initCompletionSource = CompletionSource<bool>();
    // Stands for this attempt: a failure below settles the result its waiters hold, even if the
    // member has been replaced in the meantime.
    auto init = _initCompletionSource;
    try {
        std::string environment = EnvironmentName;
        co_await _store->InitializeServices(std::move(environment));
        ConfigurationBuilder builder("standard");
        const CatalogResponseDto catalog = co_await _catalogBackendService->GetCatalog();
        // A catalogue without a product list counts as empty, and entries without a product id are
        // passed over, as the store has nothing to know them by.
        for (const auto& entry : catalog.products.value_or(std::vector<ProductDto>{}))
            if (entry.product && entry.product->product_id)
                builder.AddProduct(*entry.product->product_id, ProductType::Consumable);
        // The store gets only a weak reference, so it does not keep this service alive. Success is
        // not reported here; it arrives through OnInitialized.
        _store->Initialize(std::weak_ptr<IStoreListener>(weak_from_this()), std::move(builder));
        _isInitialized = true;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        _crashlytics->RecordException(std::current_exception());
        // Without this, everyone waiting in EnsureInitialized would stay waiting after a failed
        // start.
        init.TrySetResult(false);
    }
}

void StoreService::OnInitialized(IStoreController& controller) {
    // Stored before the result is set, so a waiter that wakes up finds the controller in place.
    // The service does not own it.
    _storeController = &controller;
    _initCompletionSource.TrySetResult(true);
}

void StoreService::OnInitializeFailed(InitializationFailureReason reason) {
    OnInitializeFailed(reason, "");
}

// The overload without a message ends here too, so each reported failure is logged once and
// releases the waiters once.
void StoreService::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    _analytics->LogEvent("in_app_purchasing_failed_to_initialize",
                         {{"reason", std::string(NameOf(reason))}, {"message", message}});
    _initCompletionSource.TrySetResult(false);
}

Task<bool> StoreService::EnsureInitialized() {
    // A local copy, because Init may assign the member while this coroutine is suspended.
    auto init = _initCompletionSource;
    const bool ready = co_await init;
    if (ready) co_return true;
    co_await Init();
    // Read afresh: Init may have replaced it.
    auto again = _initCompletionSource;
    const bool retried = co_await again;
    co_return retried;
}

// Joins a freshly fetched catalogue with the store's own data on each product. An empty list, not
// null, is the answer when the store did not start.
Task<IStoreService::Products> StoreService::GetProducts() {
    auto products = std::make_shared<std::vector<std::shared_ptr<StoreProduct>>>();
    const bool ready = co_await EnsureInitialized();
    if (!ready) co_return products;
    const CatalogResponseDto catalog = co_await _catalogBackendService->GetCatalog();
    // Cleared only after the last wait: the refill below runs without suspending, so no other
    // coroutine on this thread sees a half-filled list. WriteAnalytics takes its prices from here.
    _lastProducts.clear();
    for (const auto& entry : catalog.products.value_or(std::vector<ProductDto>{})) {
        if (!entry.product || !entry.product->product_id) continue;
        const Product* known =
            _storeController ? _storeController->FindProduct(*entry.product->product_id) : nullptr;
        // A product is listed only if the store knows it, the store can sell it now and the
        // catalogue still has a positive count of it.
        if (!known || !known->availableToPurchase || entry.count <= 0) continue;
        _lastProducts.push_back(entry);
        auto product = std::make_shared<StoreProduct>();
        product->ProductDto = entry;
        product->LocalizedPrice = known->metadata.localizedPriceString;
        product->Price = known->metadata.localizedPrice;
        product->IsoCurrencyCode = known->metadata.isoCurrencyCode;
        products->push_back(std::move(product));
    }
    co_return products;
}

// The list is passed by value, which keeps it alive across the waits. The products themselves are
// shared, so the decoration shows in the caller's list as well.
Task<IStoreService::Products> StoreService::GetCustomProducts(Products products) {
    auto kept = std::make_shared<std::vector<std::shared_ptr<StoreProduct>>>();
    if (!products) co_return kept;
    for (const auto& product : *products) {
        if (!product || !product->ProductDto.product) continue;
        // A cheap first test that spares other products the offer lookup. An id such as customx
        // passes it but is turned down by CheckProduct when no offer has that id.
        if (!product->ProductDto.product->product_id.value_or("").starts_with("custom")) continue;
        const bool dressed = co_await _customProductService->CheckProduct(product);
        if (dressed) kept->push_back(product);
    }
    co_return kept;
}

Task<bool> StoreService::StartPurchase(std::string productId, bool gold) {
    const bool ready = co_await EnsureInitialized();
    if (!ready) co_return false;
    // Named results: GCC 12 miscompiles a co_await inside a condition or a return.
    bool bought = false;
    if (gold)
        bought = co_await BuyWithGold(std::move(productId));
    else
        bought = co_await BuyWithStoreMoney(std::move(productId));
    co_return bought;
}

// The app store takes no part: the request carries the gold flag and an empty transaction id.
// Failures are recorded and become false, while cancellation passes through to the caller.
Task<bool> StoreService::BuyWithGold(std::string productId) {
    try {
        PurchaseRequestDto request{_userService->GetUserId(), productId, true, ""};
        const PurchaseResponseDto answer = co_await _catalogBackendService->Purchase(std::move(request));
        if (answer.user) _updateUser(*answer.user);
        _analytics->LogEvent("in_app_purchasing_gold", {{"product_id", productId}});
        co_await CloseCurrentPopup();
        if (answer.new_reward)
            _tasks.Start(OpenRewardPopup(*answer.new_reward), "reward of " + productId);
        else
            Log::Error("The gold purchase of {} answered no reward to show", productId);
        co_return true;
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        _crashlytics->RecordException(std::current_exception());
    }
    co_return false;
}

// Holds one pending purchase at a time. A second request for the same product waits for the same
// result, and one for another product is refused at once.
Task<bool> StoreService::BuyWithStoreMoney(std::string productId) {
    if (_purchaseCompletionSource) {
        // The result of a pending purchase belongs to its product.
        if (_purchaseCompletionSource->productId != productId) {
            Log::Warning("A purchase of {} was asked for while one of {} is pending", productId,
                         _purchaseCompletionSource->productId);
            co_return false;
        }
        auto pending = _purchaseCompletionSource->result;
        const bool shared = co_await pending;
        co_return shared;
    }
    // Set before InitiatePurchase, so that a callback arriving during that call already finds the
    // purchase to settle.
    _purchaseCompletionSource.emplace(PendingPurchase{productId, {}});
    auto result = _purchaseCompletionSource->result;
    _storeController->InitiatePurchase(productId);
    const bool purchased = co_await result;
    // Only the call that began the purchase gets here. One that joined it returned earlier, so the
    // revenue is not counted twice.
    if (purchased) _tasks.Start(WriteAnalytics(productId), "revenue of " + productId);
    _purchaseCompletionSource.reset();
    co_return purchased;
}

// A result for a product nobody is waiting for is ignored, as when the store reports a purchase
// that was not begun through BuyWithStoreMoney.
void StoreService::CompletePending(const std::string& productId, bool result) {
    if (_purchaseCompletionSource && _purchaseCompletionSource->productId == productId)
        _purchaseCompletionSource->result.TrySetResult(result);
}

PurchaseProcessingResult StoreService::OnPurchaseCompleted(const Product& product) {
    _tasks.Start(ConfirmPurchase(product), "confirm the purchase of " + product.definitionId);
    // Pending keeps the transaction open at the store until ConfirmPendingPurchase closes it,
    // which happens only after the backend has answered.
    return PurchaseProcessingResult::Pending;
}

// Takes the product by value, because the coroutine goes on after the callback's reference may
// have ended. The order matters: the backend records the purchase, the custom offer is granted,
// and only then is the store told to close the transaction. If one of the first two steps throws,
// the transaction is not confirmed.
Task<> StoreService::ConfirmPurchase(Product product) {
    const std::string productId = product.definitionId;
    try {
        PurchaseRequestDto request{_userService->GetUserId(), productId, false, product.transactionId};
        const PurchaseResponseDto answer = co_await _catalogBackendService->Purchase(std::move(request));
        std::string offerId = productId;
        const std::optional<RewardDto> customReward =
            co_await _customProductService->TryCollectCustomProduct(std::move(offerId));
        if (!_storeController)
            throw std::logic_error("A purchase was reported by a store that has not started");
        _storeController->ConfirmPendingPurchase(product);
        // Releases the buyer before any popup opens, so BuyWithStoreMoney can return while rewards
        // are still being shown.
        CompletePending(productId, true);
        std::optional<Task<>> customShown;
        if (customReward) {
            co_await CloseCurrentPopup();
            // Held rather than awaited, since its handling depends on the catalogue's reward: with
            // one, it is awaited first; without one, it goes to the scope at the end.
            customShown.emplace(OpenRewardPopup(*customReward));
        }
        if (HasItems(answer.new_reward)) {
            // A restored purchase still shows its reward but is not logged as a new sale.
            if (!product.appleProductIsRestored)
                _analytics->LogEvent("in_app_purchasing", {{"product_id", productId}});
            if (customShown) {
                // The offer's reward popup closes first; the catalogue's opens after it.
                Task<> shown = std::move(*customShown);
                // Emptied so that the check at the end does not start the same task a second time.
                customShown.reset();
                co_await shown;
            } else {
                // Needed only in this branch: with an offer reward, the current popup was already
                // closed above.
                co_await CloseCurrentPopup();
            }
            _tasks.Start(OpenRewardPopup(*answer.new_reward), "reward of " + productId);
        }
        if (customShown) _tasks.Start(std::move(*customShown), "offer reward of " + productId);
    } catch (const OperationCanceledException&) {
        throw;
    } catch (...) {
        _crashlytics->RecordException(std::current_exception());
        CompletePending(productId, false);
    }
}

// This overload also sends an analytics event, while the one with a description writes only to the
// crash log. Both release the waiting buyer with false.
void StoreService::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    const std::string name(NameOf(reason));
    _analytics->LogEvent("in_app_purchasing_failed_to_purchase",
                         {{"product_id", product.definitionId}, {"reason", name}});
    _crashlytics->Log("In-App Purchasing failed to purchase product " + product.definitionId +
                      ". Reason: " + name);
    CompletePending(product.definitionId, false);
}

void StoreService::OnPurchaseFailed(const Product& product,
                                    const PurchaseFailureDescription& failureDescription) {
    _crashlytics->Log("In-App Purchasing failed to purchase product " + product.definitionId +
                      ". Reason: " + std::string(NameOf(failureDescription.reason)) +
                      ". Message: " + failureDescription.message);
    CompletePending(product.definitionId, false);
}

// Uses the same backend call as a purchase, with the word gift in place of a transaction id and
// the gold flag off.
Task<> StoreService::GiveReward(std::string productId) {
    PurchaseRequestDto request{_userService->GetUserId(), productId, false, "gift"};
    const PurchaseResponseDto answer = co_await _catalogBackendService->Purchase(std::move(request));
    if (answer.user) _updateUser(*answer.user);
    _analytics->LogEvent("reward_cta_action", {{"product_id", productId}});
    co_await CloseCurrentPopup();
    // Checked last, so the player record is already updated and the event logged when this throws.
    if (!answer.new_reward)
        throw std::runtime_error("The gift of " + productId + " answered no reward to show");
    _tasks.Start(OpenRewardPopup(*answer.new_reward), "gift of " + productId);
}

Task<bool> StoreService::RestoreTransactions() {
    co_return false;
}

Task<> StoreService::WriteAnalytics(std::string productId) {
    const auto user = co_await _userService->GetUser(false);
    // Searched after the wait for the player, because GetProducts may rebuild the list during it.
    // A product missing from the last listing, or a missing player record, means no revenue is
    // written.
    const auto entry =
        std::find_if(_lastProducts.begin(), _lastProducts.end(), [&](const ProductDto& product) {
            return product.product && product.product->product_id == productId;
        });
    if (entry == _lastProducts.end() || !user) co_return;
    const double currentRevenue = user->UserRevenueData.InAppRevenue;
    const double newRevenue = AddRevenue(currentRevenue, entry->product->current_price);
    // Needs both totals, the one before this purchase and the one after, to tell which thresholds
    // were passed.
    LogSpentEvent(currentRevenue, newRevenue);
    RevenueDataDto revenue;
    revenue.in_app_revenue = newRevenue;
    revenue.paying = true;
    co_await _userService->ModifyUser(revenue, std::nullopt);
}

// Adds in whole cents, rounding each amount first. 80.01 and 19.99f become 8001 and 1999, together
// 10000, so the result is exactly 100 and a threshold of 100 is met.
double StoreService::AddRevenue(double currentRevenue, float price) {
    // A float price is a little off its cents (19.99f is 19.9899997...): sums of them miss thresholds.
    const long long cents =
        std::llround(currentRevenue * 100) + std::llround(static_cast<double>(price) * 100);
    return static_cast<double>(cents) / 100;
}

// A threshold counts when the old total is below it and the new one reaches it. With thresholds 5
// and 10, going from 4 to 10 crosses both, and the next purchase, starting at 10, crosses neither
// again.
std::vector<int> StoreService::CrossedThresholds(double currentRevenue, double newRevenue) const {
    std::vector<int> crossed;
    for (const int threshold : _spentInts)
        if (currentRevenue < threshold && threshold <= newRevenue) crossed.push_back(threshold);
    return crossed;
}

void StoreService::LogSpentEvent(double currentRevenue, double newRevenue) {
    // One event per threshold, so a single large purchase can send several; a threshold of 10
    // sends spent_over_10.
    for (const int threshold : CrossedThresholds(currentRevenue, newRevenue))
        _analytics->LogEvent(fmt::format("spent_over_{0}", threshold));
}

// Without a popup closer this does nothing and the purchase goes on, whereas OpenRewardPopup
// throws without its opener.
Task<> StoreService::CloseCurrentPopup() {
    if (!_popupHub) co_return;
    co_await _popupHub->CloseCurrentPopup();
}

Task<> StoreService::OpenRewardPopup(RewardDto reward) {
    if (!_rewardablePopups) throw std::logic_error("The store has no reward popup to show a reward in");
    RewardablePopupParam param{"Reward", std::move(reward)};
    co_await _rewardablePopups->OpenRewardablePopup(std::move(param));
}
