/*
 * Writes small settings files and checks that loading them keeps usable values and drops ones of
 * the wrong type without failing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Service/Config/DeploymentSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

TEST(DeploymentSettings, ReadsConnectivityProbesAndSkipsEntriesThatAreNoAddress) {
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(dir / "settings.json")
        << R"({"BaseUrl": "http://127.0.0.1:1/", "ConnectivityProbes": ["http://a/", 7, "", "http://b/"]})";
    const auto settings = DeploymentSettings::Load(dir / "settings.json");
    EXPECT_EQ(settings.BaseUrl, "http://127.0.0.1:1/");
    // The number 7 and the empty text are dropped, and the remaining two keep their order.
    EXPECT_EQ(settings.ConnectivityProbes, (std::vector<std::string>{"http://a/", "http://b/"}));
    EXPECT_TRUE(log.Contains("a connectivity probe is not an address"));
}

TEST(DeploymentSettings, ReadsTheDocumentAddressesAndTheSignInOutcomes) {
    TestSupport::TempDir dir;
    std::ofstream(dir / "settings.json") << R"({"PrivacyPolicyUrl": "https://docs/p", "TermsOfServiceUrl": 3,
        "SignIn": {"PlayGames": "cancel"}})";
    const auto settings = DeploymentSettings::Load(dir / "settings.json");
    EXPECT_EQ(settings.PrivacyPolicyUrl, "https://docs/p");
    EXPECT_EQ(settings.TermsOfServiceUrl, "") << "not a text: unset";
    EXPECT_EQ(settings.SignIn["PlayGames"], "cancel");
}
