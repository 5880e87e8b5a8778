/*
 * Checks how remote configuration values reach typed reads: from the fetched file when it has the
 * key, otherwise from the defaults given by the service. Each test builds a RemoteConfig, hands it
 * to the service and runs Init, which fetches. A failed fetch makes Init throw and leaves the
 * defaults readable, and a later Init tries again.
 */
#include <fstream>
#include <gtest/gtest.h>

#include "Platform/Tasks/Tasks.h"
#include "Service/Config/RemoteConfigService.h"
#include "support/TempDir.h"

using namespace Platform;

TEST(RemoteConfigService, TypedReadsOverDefaultsAndFetchedValues) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    std::ofstream(dir / "config.json") << R"({"Token":"remote-token","wide":8589934593,"flag":"true",
        "list":"[1,2,3]","bad_json":"{","huge":"1e300","huge_list":"[1e300,2]"})";
    auto config = std::make_shared<Firebase::RemoteConfig>(dir / "config.json");
    // The file has its own Token but no base URL, so the reads below show one fetched value
    // winning and one default staying.
    RemoteConfigService service(config, {"https://settings/", "settings-token"});
    auto init = service.Init();
    init.Result();
    EXPECT_EQ(service.GetString(RemoteConfigService::BaseUrl), "https://settings/");
    EXPECT_EQ(service.GetString(RemoteConfigService::Token), "remote-token");
    EXPECT_EQ(service.GetInt(RemoteConfigService::SplashScreenTooltipDuration), 4000);
    // 8589934593 is 2 * 4294967296 + 1, so cutting it to 32 bits leaves 1.
    EXPECT_EQ(service.GetInt("wide"), 1) << "the low 32 bits of the 64-bit value";
    EXPECT_TRUE(service.GetBool("flag"));
    EXPECT_FALSE(service.GetBool(RemoteConfigService::ShowTutorial)) << "neither declared nor fetched";
    EXPECT_EQ(service.Get<std::vector<int>>("list"), (std::vector<int>{1, 2, 3}));
    // The typed read gives an empty optional for text that does not parse, rather than throwing.
    EXPECT_FALSE(service.Get<std::vector<int>>("bad_json"));
    EXPECT_FALSE(service.Get<int>("huge")) << "a number beyond the type's range is not cut";
    // Inside a list a number out of range becomes 0 and the other elements survive, while the same
    // number read alone gives no value.
    EXPECT_EQ(service.Get<std::vector<int>>("huge_list"), (std::vector<int>{0, 2}));
}

TEST(RemoteConfigService, FailedFetchKeepsDefaultsAndRetriesLater) {
    Scheduler scheduler;
    auto config = std::make_shared<Firebase::RemoteConfig>();
    config->failFetchWith = "offline";
    RemoteConfigService service(config, {"https://settings/", "t"});
    auto first = service.Init();
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.GetString(RemoteConfigService::BaseUrl), "https://settings/");
    config->failFetchWith.reset();
    auto second = service.Init();
    second.Result();
    EXPECT_TRUE(service.IsInitialized());
    // The failed attempt counts as well, so two Init calls make two fetches.
    EXPECT_EQ(config->FetchCount(), 2);
}

// A value nested beyond what the JSON reader takes would exhaust the stack when it is written out as
// text: such a file fails the fetch like a malformed one, while ordinary nesting still reads.
TEST(RemoteConfigService, AFileNestedTooDeeplyFailsTheFetch) {
    Scheduler scheduler;
    TestSupport::TempDir dir;
    const int depth = 100000;
    std::ofstream(dir / "config.json")
        << R"({"Token":"remote-token","deep":)" << std::string(depth, '[') << std::string(depth, ']') << "}";
    auto config = std::make_shared<Firebase::RemoteConfig>(dir / "config.json");
    RemoteConfigService service(config, {"https://settings/", "settings-token"});
    auto init = service.Init();
    EXPECT_THROW(init.Result(), std::runtime_error);
    // Token itself is well formed in the file, but nothing from a file that fails is used, so the
    // default remains.
    EXPECT_EQ(service.GetString(RemoteConfigService::Token), "settings-token");

    // Opening the same path again truncates it, so the second Init reads only this shallow
    // document.
    std::ofstream(dir / "config.json") << R"({"Token":"remote-token","nested":[[[[{"a":[1]}]]]]})";
    auto again = service.Init();
    again.Result();
    EXPECT_EQ(service.GetString(RemoteConfigService::Token), "remote-token");
    // A value that is not a text is handed out as its compact JSON text.
    EXPECT_EQ(service.GetString("nested"), R"([[[[{"a":[1]}]]]])");
}
