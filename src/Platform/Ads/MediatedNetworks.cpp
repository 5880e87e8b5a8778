/*
 * Each switch turns its arguments into one line of text and passes it to Record, the one place
 * that logs and stores, so Calls() reads back in call order.
 */
#include "Platform/Ads/MediatedNetworks.h"

#include "Platform/Log/Log.h"

namespace Platform::Ads {

namespace {

const char* Flag(bool value) {
    return value ? "true" : "false";
}

} // namespace

void MediatedNetworks::AppLovinInitialize() {
    Record("AppLovin.Initialize");
}

void MediatedNetworks::AppLovinSetDoNotSell(bool doNotSell) {
    Record(std::string("AppLovin.SetDoNotSell ") + Flag(doNotSell));
}

// The key "privacy.consent" with true becomes "Third.privacy.consent true".
void MediatedNetworks::ThirdNetworkSetMetaData(const std::string& key, bool value) {
    Record("Third." + key + " " + Flag(value));
}

void MediatedNetworks::IronSourceSetConsent(bool consent) {
    Record(std::string("IronSource.SetConsent ") + Flag(consent));
}

void MediatedNetworks::IronSourceSetMetaData(const std::string& key, const std::string& value) {
    Record("IronSource." + key + " " + value);
}

void MediatedNetworks::Record(std::string call) {
    // Logged first, because the next line moves the text out of call.
    Log::Debug("Mediated ad network: {}", call);
    _calls.push_back(std::move(call));
}

} // namespace Platform::Ads
