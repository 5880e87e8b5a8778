#pragma once
// Values supplied with a deployment rather than compiled in: the backend's address and credential.
#include <filesystem>
#include <string>

struct DeploymentSettings {
    std::string BaseUrl;
    std::string Token;  // a secret: never log it

    // Reads {"BaseUrl": ..., "Token": ...}; a missing or malformed file gives empty values (logged).
    static DeploymentSettings Load(const std::filesystem::path& file);
};
