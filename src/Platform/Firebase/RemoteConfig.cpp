/*
 * Keeps three maps of settings: defaults, fetched values waiting, and active values. A fetch fills
 * only the waiting map, so lookups do not change until ActivateAsync moves it into the active one.
 * Values are stored as text and converted each time a caller asks for a boolean, integer or
 * double.
 */
#include "Platform/Firebase/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "Platform/Json/Json.h"
#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

namespace Platform::Firebase {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::map<std::string, std::string> ReadConfigFile(const std::filesystem::path& file) {
    const auto text = Files::ReadAllText(file);
    if (!text) throw std::runtime_error("Remote configuration file cannot be read: " + file.string());
    if (Json::NestedTooDeeply(*text))
        throw std::runtime_error("Remote configuration file is nested too deeply: " + file.string());
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into an error.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error("Remote configuration file is not a JSON object: " + file.string());
    std::map<std::string, std::string> values;
    // A string is stored without its quotes; the number 5 becomes "5" and true becomes "true".
    for (const auto& [key, value] : json.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

} // namespace

bool ConfigValue::BooleanValue() const {
    static const std::set<std::string> truthy = {"1", "true", "t", "yes", "y", "on"};
    return truthy.contains(Lower(StringValue));
}

std::int64_t ConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* begin = StringValue.data();
    // Parsing stops at the first character that does not fit: "12abc" gives 12. Text with no
    // leading number, or a number out of range, leaves the 0 set above.
    std::from_chars(begin, begin + StringValue.size(), value);
    return value;
}

double ConfigValue::DoubleValue() const {
    try {
        return std::stod(StringValue);
    } catch (const std::exception&) {
        return 0;
    }
}

Task<> RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    _defaults = std::move(defaults);
    co_return;
}

Task<> RemoteConfig::FetchAsync() {
    // Counted before anything can throw, so failed fetches are included.
    ++_fetches;
    if (failFetchWith) throw std::runtime_error(*failFetchWith);
    if (_configFile.empty()) {
        // An empty map is still a fetched result: the next activation clears the active values and
        // lookups fall back to the defaults.
        _fetched.emplace();
        co_return;
    }
    _fetched = ReadConfigFile(_configFile);
    Log::Debug("Remote configuration fetched: {} values", _fetched->size());
}

Task<bool> RemoteConfig::ActivateAsync() {
    if (!_fetched) co_return false;
    // Must be compared before the move below empties the fetched map.
    const bool changed = *_fetched != _active;
    _active = std::move(*_fetched);
    // A moved-from optional still holds a value; without the reset a second activation would
    // replace the active values with leftovers.
    _fetched.reset();
    co_return changed;
}

std::vector<std::string> RemoteConfig::Keys() const {
    // The set sorts the keys and merges those present in both maps.
    std::set<std::string> keys;
    for (const auto& [k, v] : _defaults)
        keys.insert(k);
    for (const auto& [k, v] : _active)
        keys.insert(k);
    return {keys.begin(), keys.end()};
}

std::vector<std::string> RemoteConfig::GetKeysByPrefix(const std::string& prefix) const {
    std::vector<std::string> keys;
    for (auto& key : Keys())
        if (key.starts_with(prefix)) keys.push_back(key);
    return keys;
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
    if (auto it = _active.find(key); it != _active.end()) return {it->second, ValueSource::RemoteValue};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {it->second, ValueSource::DefaultValue};
    return {};
}

} // namespace Platform::Firebase
