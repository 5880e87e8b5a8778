#pragma once
// Custom offers: catalogue products that the remote configuration dresses with their own texts and
// extra reward items, which the backend grants as a signed reward when the product is bought with
// store money. The offers are read once, one key after another in the background, and only those
// whose reward the backend accepts in a dry run are kept.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Backend/Dto/RewardDto.h"
#include "Service/Store/CustomProductDto.h"
#include "Service/Store/StoreProduct.h"

namespace Platform::Firebase {
class Crashlytics;
class RemoteConfig;
} // namespace Platform::Firebase

class CollectBackendService;
class IUserService;

class CustomProductService {
public:
    static constexpr const char* RemoteConfigFolder = "custom_";

    CustomProductService(std::shared_ptr<CollectBackendService> collectBackendService,
                         std::shared_ptr<IUserService> userService,
                         std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig,
                         std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics);

    // Starts reading the offers in the background, once; complete at once.
    Platform::Task<> Init();
    // Decorates the product in place with its offer's items and texts; true when it may be sold as a
    // custom offer. Checking the same product again appends the items again.
    Platform::Task<bool> CheckProduct(std::shared_ptr<StoreProduct> storeProduct);
    // Grants the offer's reward after its product was bought: the reward to show, or none when the
    // product has no offer or the backend refused the grant.
    Platform::Task<std::optional<RewardDto>> TryCollectCustomProduct(std::string productId);

    const std::vector<CustomProductDto>& CustomProducts() const { return _customProducts; }
    // True once every key has been visited.
    bool IsLoaded() const { return _isLoaded; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> InitInternal();
    Platform::Task<> CheckSignedReward(CustomProductDto customProduct);
    const CustomProductDto* Find(const std::string& productId) const;

    std::vector<CustomProductDto> _customProducts;
    std::shared_ptr<CollectBackendService> _collectBackendService;
    std::shared_ptr<IUserService> _userService;
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
    std::shared_ptr<Platform::Firebase::Crashlytics> _crashlytics;
    bool _isInitialized = false;
    bool _isLoaded = false;
    Platform::TaskScope _tasks; // last: ends the loading before the members it uses
};
