/*
 * Reads custom offers from the remote configuration, keeps those whose reward the backend accepts,
 * and later matches them to store products by id. Init starts the reading in the background, so
 * the list of offers can still grow while other calls run. CheckProduct and
 * TryCollectCustomProduct both look offers up through Find and copy what they need before they
 * wait on the backend or the player record.
 */
#include "Service/Store/CustomProductService.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Log/Log.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/User/IUserService.h"

using namespace Platform;

CustomProductService::CustomProductService(std::shared_ptr<CollectBackendService> collectBackendService,
                                           std::shared_ptr<IUserService> userService,
                                           std::shared_ptr<Firebase::RemoteConfig> remoteConfig,
                                           std::shared_ptr<Firebase::Crashlytics> crashlytics)
    : _collectBackendService(std::move(collectBackendService)), _userService(std::move(userService)),
      _remoteConfig(std::move(remoteConfig)), _crashlytics(std::move(crashlytics)) {}

// The flag is set before the reading starts, so a second call during the reading does not start
// another. Awaiting the returned task says nothing about the offers; IsLoaded does.
Task<> CustomProductService::Init() {
    if (!_isInitialized) {
        _isInitialized = true;
        _tasks.Start(InitInternal(), "custom offers");
    }
    return CompletedTask();
}

Task<> CustomProductService::InitInternal() {
    // The configuration lists the keys sorted ordinally.
    for (const auto& key : _remoteConfig->GetKeysByPrefix(RemoteConfigFolder)) {
        // Fresh for each key: a failure is logged below and the loop goes on, so a malformed offer
        // costs only itself.
        std::exception_ptr failure;
        try {
            const std::string value = _remoteConfig->GetValue(key).StringValue;
            if (value.empty()) continue;
            auto read = Json::Read<std::optional<CustomProductDto>>(value);
            if (!read) throw std::runtime_error(read.Error());
            if (!read.Get()) continue;
            CustomProductDto offer = std::move(*read.Get());
            // Find compares this id with the catalogue's product id, so the offer under the key
            // custom_pack belongs to the product custom_pack, whatever id its JSON holds.
            offer.id = key;
            co_await CheckSignedReward(std::move(offer));
        } catch (const OperationCanceledException&) {
            // Cancellation ends the whole reading, not just this key, and leaves _isLoaded false.
            throw;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            _crashlytics->Log(
                fmt::format("Error while parsing product {0}: {1}", key, Log::Describe(failure)));
    }
    // Also reached when some keys failed: it means that the reading is over, not that every offer
    // was accepted.
    _isLoaded = true;
}

// An offer without a signed reward is checked with an empty one. The backend gets a copy, so the
// offer is still whole when it is stored.
Task<> CustomProductService::CheckSignedReward(CustomProductDto customProduct) {
    RewardDto reward = customProduct.signed_reward.value_or(RewardDto{});
    const bool accepted = co_await _collectBackendService->CheckSignedReward(std::move(reward));
    if (accepted) _customProducts.push_back(std::move(customProduct));
}

// The pointer leads into the vector and a later push_back can invalidate it, so it must not be
// used after a co_await.
const CustomProductDto* CustomProductService::Find(const std::string& productId) const {
    const auto found = std::find_if(_customProducts.begin(), _customProducts.end(),
                                    [&](const CustomProductDto& offer) { return offer.id == productId; });
    return found == _customProducts.end() ? nullptr : &*found;
}

Task<bool> CustomProductService::CheckProduct(std::shared_ptr<StoreProduct> storeProduct) {
    if (!storeProduct || !storeProduct->ProductDto.product) co_return false;
    ProductDataDto& product = *storeProduct->ProductDto.product;
    const CustomProductDto* found = Find(product.product_id.value_or(""));
    if (!found) co_return false;
    // A copy: the list may grow while the player record is fetched.
    const CustomProductDto offer = *found;
    const auto user = co_await _userService->GetUser(false);
    if (!user) throw std::runtime_error("No player record to check a custom offer against");
    if (!product.skus) product.skus.emplace();
    if (offer.signed_reward && offer.signed_reward->skus) {
        for (const auto& sku : *offer.signed_reward->skus) {
            // One infinite_energy item turns down the whole offer for a player who already has
            // that energy forever.
            if (sku.sku_type == "infinite_energy" && user->UserEnergy.InfiniteEnergyForever) co_return false;
            product.skus->push_back(sku);
        }
    }
    // Counts the product's own items together with the offer's: two catalogue items and an offer
    // without any still pass.
    if (product.skus->empty()) co_return false;
    product.description = offer.description;
    product.title = offer.title;
    product.detailed_description = offer.detailed_description;
    storeProduct->IsCustom = true;
    co_return true;
}

Task<std::optional<RewardDto>> CustomProductService::TryCollectCustomProduct(std::string productId) {
    const CustomProductDto* found = Find(productId);
    if (!found) co_return std::nullopt;
    // Copied before the wait because the list may grow meanwhile. One copy goes to the backend and
    // the other is returned once the grant is accepted.
    const RewardDto reward = found->signed_reward.value_or(RewardDto{});
    RewardDto granted = reward;
    const auto answer = co_await _collectBackendService->AddSignedReward(std::move(granted));
    // A refused grant leaves nothing to collect: showing it would offer a claim that collects nothing.
    if (answer.detail) {
        _crashlytics->Log(fmt::format("The backend refused the custom offer {}: {} {}", productId,
                                      answer.detail->status.value_or(""),
                                      answer.detail->message.value_or("")));
        co_return std::nullopt;
    }
    co_return reward;
}
