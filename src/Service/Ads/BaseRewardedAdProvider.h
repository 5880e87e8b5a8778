#pragma once
// One ad key: its configuration from remote configuration, its stored watch counter, and the
// loader of its ad unit. Decides whether the key's ad may be shown now and counts the watches.
//
// Availability: an initialised provider whose loader holds a showable ad, and, once MaxCount
// watches were counted, only after Cooldown has passed since the last watch (the count then starts
// again from 0). A MaxCount of 0 allows one watch, as 1 does.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Service/Ads/RewardedAdModel.h"
#include "Service/Ads/RewardedAdState.h"

namespace Platform {
class PlayerPrefs;
namespace Firebase {
class RemoteConfig;
}
} // namespace Platform

class RewardedAdLoader;

class BaseRewardedAdProvider {
public:
    using AdLoaderFactory = std::function<std::shared_ptr<RewardedAdLoader>(const std::string& adUnitId)>;

    BaseRewardedAdProvider(std::string rewardedAdKey,
                           std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig,
                           std::shared_ptr<Platform::PlayerPrefs> playerPrefs);

    // Reads the configuration and the counter and takes the loader of the configured ad unit. A key
    // without configuration, or with a malformed one, stays uninitialised (the latter logged).
    void Init(const AdLoaderFactory& adLoaderFactory);
    bool IsCanBeShow();
    // False without showing when the ad may not be shown; true, with the watch counted and stored,
    // when the player earned the reward.
    Platform::Task<bool> Show();

    // The first remote-configuration key that begins with the ad key, parsed; none when there is no
    // such key. Throws std::runtime_error when the value cannot be read.
    std::optional<RewardedAdModel> GetAdModel(const std::string& key) const;
    // The stored counter, or a fresh one when none is stored. A stored value that cannot be read is
    // logged and counts as fresh; the next change overwrites it.
    RewardedAdState GetAdState(const std::string& key) const;

    const std::string& Key() const { return _rewardedAdKey; }
    const std::optional<RewardedAdModel>& Model() const { return _rewardedAdModel; }
    const RewardedAdState& State() const { return _rewardedAdState; }
    bool IsInitialized() const { return _isInitialized; }

    std::weak_ptr<const void> TaskLifetime() const { return _tasks.TaskLifetime(); }

private:
    void StoreState();

    std::string _rewardedAdKey;
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
    std::shared_ptr<Platform::PlayerPrefs> _playerPrefs;
    std::optional<RewardedAdModel> _rewardedAdModel;
    RewardedAdState _rewardedAdState;
    std::shared_ptr<RewardedAdLoader> _rewardedAdLoader;
    bool _isInitialized = false;
    Platform::TaskScope _tasks; // last: ends the shows before the members they use
};
