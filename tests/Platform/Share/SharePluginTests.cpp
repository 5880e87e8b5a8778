#include <gtest/gtest.h>

#include "Platform/Share/SharePlugin.h"
#include "Platform/Storage/Files.h"
#include "support/TempDir.h"

using namespace Platform;

TEST(SharePlugin, RecordsEachRequestInItsFileAndFailsWhenToldTo) {
    TestSupport::TempDir dir;
    SharePlugin plugin(dir / SharePlugin::FileName);
    plugin.ShareTextAndImage(std::string("Look at \"this\""), "/data/share.png");
    plugin.ShareTextAndImage(std::nullopt, "/data/share.png");
    ASSERT_EQ(plugin.Requests().size(), 2u);
    EXPECT_EQ(plugin.Requests()[0].text, "Look at \"this\"");
    EXPECT_FALSE(plugin.Requests()[1].text);
    EXPECT_EQ(Files::ReadAllText(dir / SharePlugin::FileName),
              "{\"text\":\"Look at \\\"this\\\"\",\"image\":\"/data/share.png\"}\n"
              "{\"text\":null,\"image\":\"/data/share.png\"}\n");

    plugin.failWith = "no share sheet";
    EXPECT_THROW(plugin.ShareTextAndImage(std::string("x"), "/p.png"), std::runtime_error);
    EXPECT_EQ(plugin.Requests().size(), 2u);
}
