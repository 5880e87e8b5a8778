#pragma once
// Typed reads of the remote configuration, over the defaults the client declares.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Task.h"
#include "Service/Config/DeploymentSettings.h"

class RemoteConfigService {
public:
    static constexpr const char* AdsSettings = "AdsSettings";
    static constexpr const char* BaseUrl = "BaseUrl";
    static constexpr const char* Token = "Token";
    static constexpr const char* ShowTutorial = "show_tutorial";
    static constexpr const char* SplashScreenTooltipDuration = "splash_screen_tooltip_duration";

    RemoteConfigService(std::shared_ptr<Platform::Firebase::RemoteConfig> remoteConfig,
                        const DeploymentSettings& settings);

    Platform::Task<> Init();
    bool IsInitialized() const { return _isInitialized; }

    std::string GetString(const std::string& key) const;
    // False for a key that is neither declared nor fetched.
    bool GetBool(const std::string& key) const;
    // The 64-bit value cut to its low 32 bits.
    std::int32_t GetInt(const std::string& key) const;
    // The value's text parsed as JSON into T; none (logged) when it does not parse.
    template <class T> std::optional<T> Get(const std::string& key) const {
        const auto json = nlohmann::json::parse(GetString(key), nullptr, false);
        if (json.is_discarded()) {
            Platform::Log::Error("Remote value {} is not valid JSON", key);
            return std::nullopt;
        }
        try {
            return json.get<T>();
        } catch (const std::exception& e) {
            Platform::Log::Error("Remote value {} has an unexpected shape: {}", key, e.what());
            return std::nullopt;
        }
    }

    Platform::Firebase::RemoteConfig& Config() const { return *_remoteConfig; }

private:
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
    std::map<std::string, std::string> defaults;
    bool _isInitialized = false;
};
