/*
 * Puts typed getters over Firebase Remote Config, with defaults taken from the deployment settings
 * at construction and handed over by Init.
 */
#include "Service/Config/RemoteConfigService.h"

#include <algorithm>

using namespace Platform;

RemoteConfigService::RemoteConfigService(std::shared_ptr<Firebase::RemoteConfig> remoteConfig,
                                         const DeploymentSettings& settings)
    : _remoteConfig(std::move(remoteConfig)) {
    defaults[BaseUrl] = settings.BaseUrl;
    defaults[Token] = settings.Token;
    defaults[SplashScreenTooltipDuration] = "4000";
}

Task<> RemoteConfigService::Init() {
    if (_isInitialized) co_return;
    // Defaults go in first so that keys absent from the fetch still have a value; fetched values
    // take effect only on activation. The flag is set last, so after a failure a later Init runs
    // all three steps again.
    co_await _remoteConfig->SetDefaultsAsync(defaults);
    co_await _remoteConfig->FetchAsync();
    co_await _remoteConfig->ActivateAsync();
    _isInitialized = true;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    return _remoteConfig->GetValue(key).StringValue;
}

bool RemoteConfigService::GetBool(const std::string& key) const {
    const auto keys = _remoteConfig->Keys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
    return _remoteConfig->GetValue(key).BooleanValue();
}

std::int32_t RemoteConfigService::GetInt(const std::string& key) const {
    // For example, 4294967297 (2^32 + 1) reads as 1, and 2147483648 reads as -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_remoteConfig->GetValue(key).LongValue()));
}
