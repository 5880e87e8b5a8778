// The remote configuration file and the values read from it, and the deployment settings file: the
// same bytes as each. Every key is read in every typed way the game reads values, also as a rewarded-ad
// record and watch counter, as a popup definition of both families and as a stored list of trigger
// states; the settings' ads section drives the ads stand-ins.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FuzzSupport.h"
#include "Platform/Ads/AdsSettings.h"
#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Service/Ads/RewardedAdModel.h"
#include "Service/Ads/RewardedAdState.h"
#include "Service/Config/DeploymentSettings.h"
#include "Service/Config/RemoteConfigService.h"
#include "Service/DynamicPopup/BaseDynamicPopupService.h"
#include "Service/DynamicPopup/Informative/InformativePopupModel.h"
#include "Service/DynamicPopup/PersonalOffer/PersonalOfferPopupModel.h"
#include "Service/DynamicPopup/Trigger/TriggerState.h"

namespace {

std::filesystem::path file;

void ReadEveryValue(const RemoteConfigService& service) {
    for (const auto& key : service.Config().Keys()) {
        const auto value = service.Config().GetValue(key);
        value.BooleanValue();
        value.LongValue();
        value.DoubleValue();
        service.GetString(key);
        service.GetBool(key);
        service.GetInt(key);
        service.Get<Platform::Json::Value>(key);
        service.Get<int>(key);
        service.Get<std::vector<std::string>>(key);
        RewardedAdModel::Parse(value.StringValue);
        Platform::Json::Read<RewardedAdState>(value.StringValue);
        Platform::Json::ReadStrict<std::optional<std::vector<LoginTriggerState>>>(value.StringValue);
        Platform::Json::ReadStrict<std::optional<std::vector<ResultTriggerState>>>(value.StringValue);
    }
    // Every key counts for the empty prefix.
    for (const auto& popup :
         BaseDynamicPopupService::LoadFromRemoteConfig<InformativePopupModel>(service.Config(), nullptr, ""))
        Fuzz::Check(!popup->Id.empty(), "a definition's id is its key");
    BaseDynamicPopupService::LoadFromRemoteConfig<PersonalOfferPopupModel>(service.Config(), nullptr, "");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    file = Fuzz::ScratchFolder("fuzz-remote-config") / "config.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const DeploymentSettings settings = DeploymentSettings::Load(file);
    for (const auto& probe : settings.ConnectivityProbes)
        Fuzz::Check(!probe.empty(), "a connectivity probe is an address");
    Platform::Ads::ConsentInformation consent;
    Platform::Ads::MobileAds ads;
    Platform::Ads::ApplyAdsSettings(settings.Ads, consent, ads);
    Fuzz::Check(ads.loadSeconds >= 0 && ads.showSeconds >= 0, "the ads' waits are not negative");

    RemoteConfigService service(std::make_shared<Platform::Firebase::RemoteConfig>(file), settings);
    try {
        service.Init().Result();
    } catch (const std::runtime_error&) {
        // A file that is not a JSON object fails the fetch; the defaults stay readable.
    }
    ReadEveryValue(service);
    return 0;
}
