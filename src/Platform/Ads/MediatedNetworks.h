#pragma once
// Stand-in for the privacy switches of the ad networks the mobile ads service mediates. Nothing is
// sent anywhere: each call is kept, in order, as a line of text for a test to read, and logged.
#include <string>
#include <vector>

namespace Platform::Ads {

class MediatedNetworks {
public:
    void AppLovinInitialize();
    void AppLovinSetDoNotSell(bool doNotSell);
    // The consent metadata of the third mediated network.
    void ThirdNetworkSetMetaData(const std::string& key, bool value);
    void IronSourceSetConsent(bool consent);
    void IronSourceSetMetaData(const std::string& key, const std::string& value);

    // Test surface: "AppLovin.Initialize", "AppLovin.SetDoNotSell true", "Third.privacy.consent true",
    // "IronSource.SetConsent true", "IronSource.do_not_sell true", ...
    const std::vector<std::string>& Calls() const { return _calls; }

private:
    void Record(std::string call);

    std::vector<std::string> _calls;
};

} // namespace Platform::Ads
