#pragma once
// One reward per calendar day in a cycle of seven. The configuration comes from remote configuration
// ("daily_bonus_config"), the progress from the preferences ("daily_bonus_state"); all times are the
// machine's local time.
//
// Start offers the popup (when a day is due, or always when asked to show it) once no popup is
// current; one offer at a time: a Start while another waits, or while the popup is open, answers
// false. The claim grants the day's signed reward without a dry run and collects it unless the
// backend refused it; a refused or failed grant still advances the day. A claim whose day is no
// longer the due day grants nothing. Claims run on the service's own tasks, so they finish after
// their popup has gone.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "Platform/Events/Event.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Time/DateTime.h"
#include "Service/DailyBonus/DailyBonusConfig.h"
#include "Service/DailyBonus/DailyBonusState.h"

namespace Platform {
class PlayerPrefs;
namespace Firebase {
class Analytics;
class Crashlytics;
class RemoteConfig;
} // namespace Firebase
} // namespace Platform

class CollectBackendService;
class IDailyBonusPopupOpener;
class IUserService;
struct UserDto;

class DailyBonusService {
public:
    static constexpr const char* DailyBonusConfigKey = "daily_bonus_config";
    static constexpr const char* DailyBonusStateKey = "daily_bonus_state";
    static constexpr const char* LoadFailure = "Failed to load daily bonus config with error : ";

    // Applies a player record that a backend answer carried (the account service's UpdateUser).
    using UpdateUser = std::function<void(const UserDto&)>;

    struct Platforms {
        std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig;
        std::shared_ptr<Platform::PlayerPrefs> playerPrefs;
        std::shared_ptr<Platform::Firebase::Analytics> analytics;
        std::shared_ptr<Platform::Firebase::Crashlytics> crashlytics;
    };

    DailyBonusService(std::shared_ptr<CollectBackendService> collectBackendService,
                      std::shared_ptr<IUserService> userService, UpdateUser updateUser,
                      std::shared_ptr<IDailyBonusPopupOpener> popupHub, Platforms platforms);

    // Reads the configuration and the progress once; never fails (failures go to the crash log).
    Platform::Task<> Init();
    // The valid time of the next day and the due day: 0 (a new run), Day, or -1 (nothing due).
    std::pair<Platform::DateTime, int> GetNextRewardTime() const;
    // Whether it opened the popup.
    Platform::Task<bool> Start(bool show);
    // Raised after every completed claim, once the progress is saved.
    Platform::Event<> OnDailyBonusClaimed;

    bool IsInitialized() const { return _isInitialized; }
    // The progress in memory; none until Init has read it.
    const std::optional<DailyBonusState>& State() const { return _state; }
    const std::optional<DailyBonusConfig>& Config() const { return _config; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    Platform::Task<> Load();
    void LogFailure(const std::string& line) const;
    // Starts the claim of `day` on the service's tasks; the task ends with it.
    Platform::Task<> StartClaim(int day);
    Platform::Task<> Claim(int day);
    Platform::Task<> Grant(const RewardDto& reward);
    Platform::Task<bool> WaitAndOpen(bool show, int dueDay, Platform::DateTime validTime);

    std::shared_ptr<CollectBackendService> _collectBackendService;
    std::shared_ptr<IUserService> _userService;
    UpdateUser _updateUser;
    std::shared_ptr<IDailyBonusPopupOpener> _popupHub;
    Platforms _platforms;
    std::optional<DailyBonusConfig> _config;
    std::optional<DailyBonusState> _state;
    bool _isInitialized = false;
    bool _loaded = false;
    bool _waiting = false;
    Platform::TaskScope _tasks; // last: ends the waits and claims before the members they use
};
