/*
 * Builds a DynamicAdsService over test doubles and drives it in simulated time. A test calls
 * Configure if it needs remote values, then Start, which creates and initialises the service, then
 * CanShow or Show, which run frames until the task completes. Results are read from the stored
 * state, the analytics events, the backend requests and the users in applied.
 */
#pragma once
// The rewarded ads over the consent and mobile-ads stand-ins on a manual clock, with remote
// configuration from a file and the backend client over a scripted transport.
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Ads/MediatedNetworks.h"
#include "Platform/Ads/MobileAds.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Ads/DynamicAdsService.h"
#include "Service/Ads/RewardedAdState.h"
#include "Service/Backend/CollectBackendService.h"
#include "support/BackendClientFixture.h"
#include "support/TempDir.h"

namespace TestSupport {

// A rewarded-ad record as remote configuration holds it; a reward of one hint charge when asked.
inline std::string AdModel(const std::string& adUnit, std::optional<int> maxCount,
                           std::optional<std::string> cooldown, bool signedReward = false) {
    nlohmann::json model = {{"AndroidAdUnitId", adUnit}, {"IosAdUnitId", "ios-" + adUnit}};
    // An absent limit or cooldown leaves its key out of the record altogether, rather than writing
    // a null.
    if (maxCount) model["MaxCount"] = *maxCount;
    if (cooldown) model["Cooldown"] = *cooldown;
    if (signedReward)
        model["signed_reward"] = {
            {"reward_source", "rewarded_ad"},
            {"reward_id", "ad-hints"},
            {"skus", {{{"sku_id", "hint"}, {"sku_type", "hint_charge"}, {"amount", 2}}}},
            {"many_collects", false}};
    return model.dump();
}

struct AdsScene {
    static constexpr const char* Energy = DynamicAdsService::RewardedAdEnergyKey;
    static constexpr const char* Hints = DynamicAdsService::RewardedAdHintKey;

    // Comes first, with dir after it, because later members are built from its runtime and from
    // paths in dir. Destruction runs in reverse, so the scene lets go of the service before the
    // things it works with.
    BackendClientFixture backend;
    TempDir dir;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir / "prefs.sqlite");
    std::shared_ptr<Platform::Ads::ConsentInformation> consent =
        std::make_shared<Platform::Ads::ConsentInformation>();
    std::shared_ptr<Platform::Ads::MobileAds> mobileAds =
        std::make_shared<Platform::Ads::MobileAds>(&backend.runtime, dir / "ads.jsonl");
    std::shared_ptr<Platform::Ads::MediatedNetworks> networks =
        std::make_shared<Platform::Ads::MediatedNetworks>();
    std::shared_ptr<Platform::Firebase::Analytics> analytics =
        std::make_shared<Platform::Firebase::Analytics>();
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics =
        std::make_shared<Platform::Firebase::Crashlytics>();
    std::vector<UserDto> applied; // the records handed to the account
    // Empty until Start, so CanShow and Show may only be called after it.
    std::shared_ptr<DynamicAdsService> service;

    AdsScene() {
        backend.userService->userId = "u1";
        // Half a second per load lets the first loads finish within the one second that Start runs
        // by default.
        mobileAds->loadSeconds = 0.5;
        mobileAds->showSeconds = 1;
        mobileAds->paidEvents.clear();
    }

    // Remote configuration of key to JSON text.
    void Configure(const std::map<std::string, std::string>& values) {
        nlohmann::json config = nlohmann::json::object();
        for (const auto& [key, value] : values)
            config[key] = value;
        const auto file = dir / "config.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Each call rewrites it whole: keys from an earlier call are gone unless given
        // again.
        std::ofstream(file) << config.dump();
        backend.remoteConfig->SetConfigFile(file);
        backend.remoteConfig->FetchAsync().Result();
        // Fetched values take effect only once they are activated.
        backend.remoteConfig->ActivateAsync().Result();
    }

    // Makes the service and runs its Init, then `settle` seconds of frames (the start, the first loads).
    DynamicAdsService& Start(double settle = 1) {
        DynamicAdsService::Platforms platforms{consent, mobileAds, networks,   backend.remoteConfig,
                                               prefs,   analytics, crashlytics};
        // Calling Start again makes a new service over the same preferences, so state stored by
        // the first is there for the second, as after a restart.
        service = std::make_shared<DynamicAdsService>(
            nullptr, std::make_shared<CollectBackendService>(backend.MakeAuthorizeHttpService()),
            backend.userService, [this](const UserDto& user) { applied.push_back(user); },
            std::move(platforms));
        service->Init().Result();
        // A settle of 0 returns straight after Init, before any frame has run.
        if (settle > 0) Advance(settle);
        return *service;
    }

    void Advance(double seconds) { backend.runtime.Advance(seconds); }
    template <class T> T Finish(Platform::Task<T> task, double maxSeconds = 30) {
        // Frames have to run while waiting, since the clock moves only when the runtime is
        // advanced. maxSeconds counts simulated time, and the default leaves ample room for the
        // one second an ad is shown.
        EXPECT_TRUE(backend.runtime.RunUntil([&] { return task.IsCompleted(); }, maxSeconds));
        return task.Result();
    }
    bool CanShow(const std::string& key) { return Finish(service->CanShowAd(key)); }
    bool Show(const std::string& key) { return Finish(service->ShowAd(key)); }

    // Sets the calendar (UTC) without running frames.
    void SetTime(int hour, int minute, int second = 0) {
        // The day is fixed, so calls differ only in time of day and a later call with an earlier
        // hour moves the calendar back.
        backend.runtime.Manual()->SetCalendarNow(
            Platform::DateTime::FromParts(2026, 3, 14, hour, minute, second, {}, 0)->ToSystemClock());
    }
    std::optional<RewardedAdState> Stored(const std::string& key) const {
        // A key never written and a record that cannot be parsed both come back as nullopt.
        if (!prefs->HasKey(key)) return std::nullopt;
        auto state = Platform::Json::Read<RewardedAdState>(prefs->GetString(key));
        if (!state) return std::nullopt;
        return state.Get();
    }
    long ShowEvents(const std::string& key) const {
        long count = 0;
        // The comparison adds 1 for each event named after this key and 0 for the rest.
        for (const auto& event : analytics->Events())
            count += event.name == "ad_show_" + key;
        return count;
    }
    // The addresses asked of the backend, after its base address.
    std::vector<std::string> Requests() const {
        std::vector<std::string> paths;
        for (const auto& request : backend.transport->requests)
            paths.push_back(request.url.substr(std::string(BackendClientFixture::BaseUrl).size()));
        return paths;
    }
};

} // namespace TestSupport
