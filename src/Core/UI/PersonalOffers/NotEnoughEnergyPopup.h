#pragma once
// The offer shown when the player lacks energy: one energy product of the store for store money (the
// product the remote configuration names, else the second "energy" product) and a rewarded ad that
// refills energy. A watched ad's energy is the ad key's signed reward, which the ads service grants;
// the popup then collects "ads_energy" and closes, watched or not.
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/PersonalOffers/OfferPopup.h"
#include "Platform/Di/Template.h"

namespace Platform {
namespace Firebase {
class RemoteConfig;
}
} // namespace Platform

class DynamicAdsService;
class EnergyBarService;
class ISkuViewFactory;
class RewardService;

class NotEnoughEnergyPopup : public OfferPopup {
public:
    static constexpr const char* ProductIdKey = "not_enough_energy_popup_product_id";
    static constexpr const char* PurchaseEvent = "not_enough_energy_popup_purchase";
    static constexpr const char* AdsEnergy = "ads_energy";
    static constexpr const char* WatchAdText = "Watch Ad";
    static constexpr const char* TryLaterText = "Try Later";
    static constexpr const char* BuyCaption = "Buy";

    // Set by the template.
    Platform::ObjectRef<Platform::Button> watchAdsButton;
    Platform::ObjectRef<Platform::Text> watchAdsButtonText;
    Platform::ObjectRef<Platform::SceneObject> plusEnergy;
    Platform::ObjectRef<Platform::SceneObject> skusContainer;
    Platform::ObjectRef<Platform::Text> watchAdsText;
    Platform::ObjectRef<Platform::Text> titleText;
    Platform::ObjectRef<Platform::Text> valueText;

    // Collects the reward of a watched energy ad.
    Platform::Task<> RewardReceived();

    // The product named by `configuredId` when listed, else the second "energy" product; none when
    // there are fewer than two.
    static std::shared_ptr<StoreProduct>
    ChooseProduct(const std::vector<std::shared_ptr<StoreProduct>>& products,
                  const std::string& configuredId);
    // "{0} %" of original / current × 100 in single precision, truncated; empty for a current price of
    // 0 or less, or a quotient no whole number holds.
    static std::string ValueText(float originalPrice, float currentPrice);

    static Platform::Template MakeTemplate();

protected:
    void InjectServices(Platform::DiContainer& container) override;
    Platform::Task<> Fill() override;

private:
    Platform::Task<> WatchAd();

    std::shared_ptr<DynamicAdsService> _dynamicAdsService;
    std::shared_ptr<RewardService> _rewardService;
    std::shared_ptr<EnergyBarService> _energyBarService;
    std::shared_ptr<ISkuViewFactory> _skuViewFactory;
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
};
