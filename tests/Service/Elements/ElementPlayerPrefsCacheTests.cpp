#include <gtest/gtest.h>

#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

struct Lists : ::testing::Test {
    TestSupport::TempDir dir;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    ElementPlayerPrefsCache lists{prefs};
};

} // namespace

// The last-used list keeps the newest 120 names; a known name moves to the front without dropping
// any; the stored list follows.
TEST_F(Lists, TheLastUsedListKeepsTheNewest120) {
    lists.Init("player-1");
    for (int i = 0; i < 121; ++i)
        lists.PushLastUsingElement("e" + std::to_string(i));
    ASSERT_EQ(lists.GetLastUsingElements().size(), 120u);
    EXPECT_EQ(lists.GetLastUsingElementName(0), "e120");
    EXPECT_EQ(lists.GetLastUsingElementName(119), "e1");
    EXPECT_EQ(lists.GetLastUsingElementIndex("e0"), -1);
    lists.PushLastUsingElement("e1");
    EXPECT_EQ(lists.GetLastUsingElements().size(), 120u);
    EXPECT_EQ(lists.GetLastUsingElementName(0), "e1");
    EXPECT_EQ(lists.GetLastUsingElementIndex("e2"), 119);

    ElementPlayerPrefsCache again(prefs);
    again.Init("player-1");
    EXPECT_EQ(again.GetLastUsingElements(), lists.GetLastUsingElements());
}

// Both lists are kept under keys ending in the player's id: two players on one device keep their own.
TEST_F(Lists, EachPlayerKeepsTheirOwnLists) {
    EXPECT_TRUE(lists.Init("player-1"));
    lists.PushLastUsingElement("fire");
    lists.SetFixedElement("fire", 3);
    EXPECT_EQ(lists.LastUsingElementNamesKey(), "LastUsingElementNamesKey_player-1");
    EXPECT_EQ(lists.FixedElementNamesKey(), "FixedElementNamesKey_player-1");

    EXPECT_TRUE(lists.Init("player-2")) << "a first run for the second player";
    EXPECT_TRUE(lists.GetLastUsingElements().empty());
    EXPECT_FALSE(lists.GetFixedElements()[3]);
    lists.PushLastUsingElement("water");

    EXPECT_FALSE(lists.Init("player-1"));
    EXPECT_EQ(lists.GetLastUsingElements(), std::vector<std::string>{"fire"});
    EXPECT_EQ(lists.GetFixedElements()[3], "fire");
}

// A pinned index outside 0 to 9 is refused before anything changes.
TEST_F(Lists, APinnedIndexOutsideTheTenSlotsIsRefused) {
    lists.Init("player-1");
    lists.SetFixedElement("fire", 0);
    const std::string stored = prefs->GetString(lists.FixedElementNamesKey());
    for (const int index : {-1, 10, 1000}) {
        EXPECT_THROW(lists.SetFixedElement("water", index), std::out_of_range) << index;
        EXPECT_EQ(prefs->GetString(lists.FixedElementNamesKey()), stored) << index;
    }
    EXPECT_EQ(lists.GetFixedElements()[0], "fire");
    EXPECT_FALSE(lists.GetFixedElements()[9]);
}
