/*
 * Turns an optional JSON file into deployment settings, starting from the defaults and overwriting
 * only what the file supplies in a usable form. A problem with the file is logged and never stops
 * the read with a parse exception, so the caller gets a settings object with gaps rather than an
 * error.
 */
#include "Service/Config/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include "Platform/Log/Log.h"
#include "Platform/Storage/Files.h"

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    DeploymentSettings settings;
    // An empty path means that no file was asked for, so the defaults come back without a log
    // line.
    if (file.empty()) return settings;
    const auto text = Platform::Files::ReadAllText(file);
    if (!text) {
        Platform::Log::Warning("Deployment settings {} not found; the backend address is unset",
                               file.string());
        return settings;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next check catches together with valid JSON that is not an object.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Platform::Log::Error("Deployment settings {} are not a JSON object", file.string());
        return settings;
    }
    // A text member of another type is passed over silently and keeps its empty default.
    if (auto it = json.find("BaseUrl"); it != json.end() && it->is_string()) settings.BaseUrl = *it;
    if (auto it = json.find("Token"); it != json.end() && it->is_string()) settings.Token = *it;
    if (auto it = json.find("ConnectivityProbes"); it != json.end()) {
        if (!it->is_array()) {
            Platform::Log::Error("Deployment settings {}: ConnectivityProbes is not a list", file.string());
        } else {
            // Entries are judged one by one and keep their order: a list of one address, an empty
            // string and a number gives one probe and two errors.
            for (const auto& probe : *it) {
                if (probe.is_string() && !probe.get<std::string>().empty())
                    settings.ConnectivityProbes.push_back(probe);
                else
                    Platform::Log::Error("Deployment settings {}: a connectivity probe is not an address",
                                         file.string());
            }
        }
    }
    if (auto it = json.find("StorageUrl"); it != json.end() && it->is_string()) settings.StorageUrl = *it;
    if (auto it = json.find("PrivacyPolicyUrl"); it != json.end() && it->is_string())
        settings.PrivacyPolicyUrl = *it;
    if (auto it = json.find("TermsOfServiceUrl"); it != json.end() && it->is_string())
        settings.TermsOfServiceUrl = *it;
    // These three sections are taken over as raw JSON of whatever type; their shape is not checked
    // here.
    if (auto it = json.find("SignIn"); it != json.end()) settings.SignIn = *it;
    if (auto it = json.find("Ads"); it != json.end()) settings.Ads = *it;
    if (auto it = json.find("Purchasing"); it != json.end()) settings.Purchasing = *it;
    return settings;
}
