#pragma once
// Typed reads of the remote configuration, over the defaults the client declares.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Firebase/RemoteConfig.h"
#include "Platform/Json/Json.h"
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
    // The value's text read as JSON into T, as every stored record is read (Platform/Json/Json.h): none
    // (logged) when it does not parse or its top level has the wrong type; a member of the wrong type or
    // out of range keeps its default.
    template <class T> std::optional<T> Get(const std::string& key) const {
        auto read = Platform::Json::Read<T>(GetString(key));
        if (!read) {
            Platform::Log::Error("Remote value {} cannot be read: {}", key, read.Error());
            return std::nullopt;
        }
        return std::move(read).Get();
    }

    Platform::Firebase::RemoteConfig& Config() const { return *_remoteConfig; }

private:
    std::shared_ptr<Platform::Firebase::RemoteConfig> _remoteConfig;
    std::map<std::string, std::string> defaults;
    bool _isInitialized = false;
};
