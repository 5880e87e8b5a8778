/*
 * Decides whether one ad key may show its ad and keeps the watch counter that limits it. Init must
 * run first: it reads the configuration and the counter and obtains a loader, and until then
 * IsCanBeShow answers false. Show repeats that check, awaits the loader and counts the watch only
 * if it was completed. Each counter change is written to the preferences under the ad key.
 */
#include "Service/Ads/BaseRewardedAdProvider.h"

#include <stdexcept>

#include "Platform/Ads/RewardedAd.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Ads/RewardedAdLoader.h"

using namespace Platform;

namespace {

constexpr const char* LoadFailure = "Failed to load rewarded ad with error : ";

} // namespace

BaseRewardedAdProvider::BaseRewardedAdProvider(std::string rewardedAdKey,
                                               std::shared_ptr<Firebase::RemoteConfig> remoteConfig,
                                               std::shared_ptr<PlayerPrefs> playerPrefs)
    : _rewardedAdKey(std::move(rewardedAdKey)), _remoteConfig(std::move(remoteConfig)),
      _playerPrefs(std::move(playerPrefs)) {}

void BaseRewardedAdProvider::Init(const AdLoaderFactory& adLoaderFactory) {
    try {
        // GetAdModel throws on a malformed value; the catch below then leaves the provider
        // uninitialised, before the counter is read.
        _rewardedAdModel = GetAdModel(_rewardedAdKey);
        _rewardedAdState = GetAdState(_rewardedAdKey);
        if (!_rewardedAdModel) {
            Log::Info("No rewarded ad is configured for {}", _rewardedAdKey);
            return;
        }
        // An empty factory or a null result still counts as initialised, but IsCanBeShow refuses
        // without a loader.
        _rewardedAdLoader = adLoaderFactory ? adLoaderFactory(_rewardedAdModel->GetAdUnitId()) : nullptr;
        _isInitialized = true;
    } catch (const std::exception& e) {
        Log::Error("{}{}", LoadFailure, e.what());
    }
}

std::optional<RewardedAdModel> BaseRewardedAdProvider::GetAdModel(const std::string& key) const {
    if (!_remoteConfig) return std::nullopt;
    const auto keys = _remoteConfig->GetKeysByPrefix(key);
    if (keys.empty()) return std::nullopt;
    // Only the first key found is used, even if several share the prefix.
    auto model = RewardedAdModel::Parse(_remoteConfig->GetValue(keys.front()).StringValue);
    if (!model) throw std::runtime_error("remote configuration " + keys.front() + ": " + model.Error());
    return std::move(model).Get();
}

RewardedAdState BaseRewardedAdProvider::GetAdState(const std::string& key) const {
    if (!_playerPrefs || !_playerPrefs->HasKey(key)) return {};
    auto state = Json::Read<RewardedAdState>(_playerPrefs->GetString(key));
    if (state) return std::move(state).Get();
    // Kept as unreadable, it would leave the key unavailable in every later run too.
    Log::Error("{}the stored watch counter {} cannot be read ({}); it starts again", LoadFailure, key,
               state.Error());
    return {};
}

bool BaseRewardedAdProvider::IsCanBeShow() {
    if (!_rewardedAdLoader || !_isInitialized || !_rewardedAdModel) return false;
    const auto& ad = _rewardedAdLoader->GetRewardedAd();
    if (!ad || !ad->CanShowAd()) return false;
    // With a MaxCount of 3 and a fresh counter, three watches pass at counts 0, 1 and 2. The next
    // request finds 3 and is refused until Cooldown has passed since the third watch; a wait of
    // exactly Cooldown is enough.
    if (_rewardedAdState.Count >= _rewardedAdModel->MaxCount) {
        if (DateTime::UtcNow() - _rewardedAdState.LastWatchedUtc < _rewardedAdModel->Cooldown) return false;
        // The reset is stored at once, so merely asking after the cooldown writes to the
        // preferences, even if no ad is shown.
        _rewardedAdState.Count = 0;
        StoreState();
    }
    return true;
}

Task<bool> BaseRewardedAdProvider::Show() {
    if (!IsCanBeShow()) co_return false;
    const bool watched = co_await _rewardedAdLoader->Show();
    if (!watched) co_return false;
    // An ad that was not watched to its reward leaves both the count and the cooldown's starting
    // time as they were.
    ++_rewardedAdState.Count;
    _rewardedAdState.LastWatchedUtc = DateTime::UtcNow();
    StoreState();
    co_return true;
}

void BaseRewardedAdProvider::StoreState() {
    if (!_playerPrefs) return;
    _playerPrefs->SetString(_rewardedAdKey, Json::Write(_rewardedAdState));
    // A failed save does not undo the watch: the counter in memory keeps its new value.
    if (!_playerPrefs->Save())
        Log::Warning("The watch counter of {} is kept for the store's next save", _rewardedAdKey);
}
