#include "Service/Config/DeploymentSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Platform/Log/Log.h"

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    DeploymentSettings settings;
    if (file.empty()) return settings;
    std::ifstream in(file);
    if (!in) {
        Platform::Log::Warning("Deployment settings {} not found; the backend address is unset", file.string());
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Platform::Log::Error("Deployment settings {} are not a JSON object", file.string());
        return settings;
    }
    if (auto it = json.find("BaseUrl"); it != json.end() && it->is_string()) settings.BaseUrl = *it;
    if (auto it = json.find("Token"); it != json.end() && it->is_string()) settings.Token = *it;
    return settings;
}
