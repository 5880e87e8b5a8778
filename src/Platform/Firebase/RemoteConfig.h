#pragma once
// Stand-in for remote configuration: defaults declared by the client, values "fetched" by reading a
// JSON file (an object of key to value; values that are not strings are kept as their JSON text),
// made visible by Activate.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Tasks/Task.h"

namespace Platform::Firebase {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;

    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
};

class RemoteConfig {
public:
    explicit RemoteConfig(std::filesystem::path configFile = {}) : _configFile(std::move(configFile)) {}

    Task<> SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Reads the configuration file again. A missing file path fetches nothing; an unreadable or
    // malformed file fails the fetch and keeps the earlier values.
    Task<> FetchAsync();
    Task<> FetchAsync(double /*cacheExpirationSeconds*/) { return FetchAsync(); }
    // Makes the fetched values current; true when anything changed.
    Task<bool> ActivateAsync();

    // Default and activated keys, sorted.
    std::vector<std::string> Keys() const;
    std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const;
    ConfigValue GetValue(const std::string& key) const;

    // Test surface.
    std::optional<std::string> failFetchWith;
    void SetConfigFile(std::filesystem::path file) { _configFile = std::move(file); }
    int FetchCount() const { return _fetches; }

private:
    std::filesystem::path _configFile;
    std::map<std::string, std::string> _defaults;
    std::optional<std::map<std::string, std::string>> _fetched;
    std::map<std::string, std::string> _active;
    int _fetches = 0;
};

} // namespace Platform::Firebase
