#pragma once
// Values supplied with a deployment rather than compiled in: the backend's address and credential.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct DeploymentSettings {
    std::string BaseUrl = {};
    std::string Token = {};      // a secret: never log it
    std::string StorageUrl = {}; // where cloud storage objects are downloaded from
    // Addresses the connectivity monitor fetches in turn; none: the backend's address.
    std::vector<std::string> ConnectivityProbes = {};
    // The documents the privacy popup links to.
    std::string PrivacyPolicyUrl = {};
    std::string TermsOfServiceUrl = {};
    // How the simulated outside sign-ins end (see Platform/SignIn/SignInSettings.h); null: as they are.
    nlohmann::json SignIn = nullptr;
    // How the simulated consent and ads end (see Platform/Ads/AdsSettings.h); null: as they are.
    nlohmann::json Ads = nullptr;
    // How the simulated app store answers (see Platform/Purchasing/PurchasingSettings.h); null: as it is.
    nlohmann::json Purchasing = nullptr;

    // Reads {"BaseUrl": ..., "Token": ..., "StorageUrl": ..., "ConnectivityProbes": [...]}; a missing or
    // malformed file gives empty values (logged).
    static DeploymentSettings Load(const std::filesystem::path& file);
};
