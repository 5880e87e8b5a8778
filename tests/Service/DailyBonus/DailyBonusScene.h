/*
 * Prepares everything a daily bonus test needs and gives it short ways to drive the service and
 * look at the results. The constructor signs in user "u1", writes the configuration and sets the
 * clock; a test may then store a claim record, and Start builds and initializes the service. Store
 * and Configure belong before Start, since Init reads both. Afterwards Finish runs the manual
 * clock until a task is done, and the remaining helpers read back requests, log lines and
 * analytics events.
 */
#pragma once
// The daily bonus service on a manual clock in a fixed local zone, with remote configuration from a
// file, preferences in a temporary folder, the backend client over a scripted transport and a popup
// hub stand-in that records what it is asked.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Backend/CollectBackendService.h"
#include "Service/DailyBonus/DailyBonusService.h"
#include "Service/DailyBonus/IDailyBonusPopupOpener.h"
#include "support/BackendClientFixture.h"
#include "support/LocalZone.h"
#include "support/TempDir.h"

namespace TestSupport {

// Opening sets both flags and closing clears both, as for a real bonus popup. A test can set
// currentPopup alone to stand for some other popup that is in the way.
class FakeDailyBonusOpener final : public IDailyBonusPopupOpener {
public:
    bool currentPopup = false;
    bool bonusOpen = false;
    // Holds copies of the parameters, so a test can call ClaimAction long after the offer was
    // made, even twice.
    std::vector<DailyBonusParam> opened;
    int closes = 0;

    bool HasCurrentPopup() const override { return currentPopup; }
    bool IsDailyBonusPopupOpen() const override { return bonusOpen; }
    void OpenDailyBonusPopup(const DailyBonusParam& param) override {
        opened.push_back(param);
        bonusOpen = currentPopup = true;
    }
    Platform::Task<> CloseCurrentPopup() override {
        ++closes;
        bonusOpen = currentPopup = false;
        return Platform::CompletedTask();
    }
};

// Seven rewards of 10, 20, ... 70 gold, ids "day-1" to "day-7", in a configuration.
inline nlohmann::json SevenRewards(int count = 7) {
    nlohmann::json rewards = nlohmann::json::array();
    for (int i = 1; i <= count; ++i)
        rewards.push_back({{"reward_source", "daily_bonus"},
                           {"reward_id", "day-" + std::to_string(i)},
                           {"many_collects", true},
                           {"skus", {{{"sku_id", "gold"}, {"sku_type", "gold"}, {"amount", 10 * i}}}}});
    return rewards;
}
// Returns text, not an object, because the configuration is stored as a string value. A null
// segment leaves the "Segment" member out instead of writing null.
inline std::string BonusConfig(const std::string& rewardingTime = "10:00:00",
                               const nlohmann::json& segment = nullptr) {
    nlohmann::json config = {{"RewardingTime", rewardingTime}, {"Rewards", SevenRewards()}};
    if (!segment.is_null()) config["Segment"] = segment;
    return config.dump();
}

// Declaration order matters: the folder must exist before the preferences open their file in it,
// and the service comes last, so the scene lets go of it before the objects it was built on.
struct DailyBonusScene {
    LocalZone zone; // +01:00 in winter
    BackendClientFixture backend;
    TempDir dir;
    std::shared_ptr<Platform::PlayerPrefs> prefs =
        std::make_shared<Platform::PlayerPrefs>(dir / "prefs.sqlite");
    std::shared_ptr<Platform::Firebase::Analytics> analytics =
        std::make_shared<Platform::Firebase::Analytics>();
    std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics =
        std::make_shared<Platform::Firebase::Crashlytics>();
    std::shared_ptr<FakeDailyBonusOpener> hub = std::make_shared<FakeDailyBonusOpener>();
    std::vector<UserDto> applied;
    std::shared_ptr<DailyBonusService> service;

    // Passing nullopt leaves the daily bonus key absent from the remote configuration, which
    // differs from an empty or broken text.
    explicit DailyBonusScene(const std::optional<std::string>& config = BonusConfig()) {
        User user;
        user.Id = "u1";
        backend.userService->userId = "u1";
        backend.userService->SetUser(user);
        if (config) Configure(*config);
        // 2026-01-05 09:00 local time.
        SetLocalTime(5, 9, 0);
    }

    void Configure(const std::string& config) {
        const auto file = dir / "config.json";
        // The configuration text becomes a string inside an outer JSON object, so dump escapes its
        // quotes. The stream closes at the end of the statement, before the fetch reads the file.
        std::ofstream(file) << nlohmann::json{{DailyBonusService::DailyBonusConfigKey, config}}.dump();
        backend.remoteConfig->SetConfigFile(file);
        backend.remoteConfig->FetchAsync().Result();
        backend.remoteConfig->ActivateAsync().Result();
    }
    void Store(const std::string& state) { prefs->SetString(DailyBonusService::DailyBonusStateKey, state); }

    // January 2026, local time (+01:00).
    void SetLocalTime(int day, int hour, int minute, int second = 0, Platform::Ticks fraction = {}) {
        // The last argument is the offset in minutes: 60 means +01:00, so 09:00 here is 08:00 UTC.
        // The result is dereferenced unchecked, so the arguments must form a real January date and
        // time.
        backend.runtime.Manual()->SetCalendarNow(
            Platform::DateTime::FromParts(2026, 1, day, hour, minute, second, fraction, 60)->ToSystemClock());
    }

    // The user callback captures this scene by pointer, so the scene must stay where it is while
    // the service lives. An unreadable configuration does not make this throw; callers look at
    // IsInitialized instead.
    DailyBonusService& Start() {
        DailyBonusService::Platforms platforms{backend.remoteConfig, prefs, analytics, crashlytics};
        service = std::make_shared<DailyBonusService>(
            std::make_shared<CollectBackendService>(backend.MakeAuthorizeHttpService()), backend.userService,
            [this](const UserDto& user) { applied.push_back(user); }, hub, std::move(platforms));
        service->Init().Result();
        return *service;
    }

    // Uses EXPECT because a googletest ASSERT cannot return from a function that has a result. The
    // time limit counts on the manual clock.
    template <class T> T Finish(Platform::Task<T> task, double maxSeconds = 10) {
        EXPECT_TRUE(backend.runtime.RunUntil([&] { return task.IsCompleted(); }, maxSeconds));
        return task.Result();
    }
    void Finish(Platform::Task<> task, double maxSeconds = 10) {
        EXPECT_TRUE(backend.runtime.RunUntil([&] { return task.IsCompleted(); }, maxSeconds));
        task.Result();
    }

    bool LoggedLoadFailure() const {
        for (const auto& line : crashlytics->LogLines())
            if (line.rfind(DailyBonusService::LoadFailure, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> paths;
        for (const auto& request : backend.transport->requests)
            paths.push_back(request.url.substr(std::string(BackendClientFixture::BaseUrl).size()));
        return paths;
    }
    // Gives the day of the first claim event, taken from its first parameter. That parameter must
    // hold a 64-bit integer, or std::get throws.
    std::optional<long long> ClaimedDay() const {
        for (const auto& event : analytics->Events())
            if (event.name == "daily_bonus_claimed" && !event.parameters.empty())
                return std::get<std::int64_t>(event.parameters[0].value);
        return std::nullopt;
    }
};

} // namespace TestSupport
