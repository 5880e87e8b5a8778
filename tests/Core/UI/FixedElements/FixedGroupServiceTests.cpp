/*
 * Checks, over a temporary preferences store, how a fixed group's record moves from a shared key
 * to a per-player key and stays apart from another player's group.
 */
#include <gtest/gtest.h>

#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace Platform;

// Each player keeps their own groups; the device-wide records of earlier versions go to the first
// player who uses the groups, once.
TEST(FixedGroupService, EachPlayerKeepsTheirOwnGroupsAndTheDeviceRecordsGoToTheFirstOnce) {
    TestSupport::TempDir dir;
    auto prefs = std::make_shared<PlayerPrefs>(dir.Path() / "prefs.sqlite");
    const FixedGroup air(5, "Group 6", {"air"});
    prefs->SetString("_fixed_group_5", air.ToJson());
    std::string player = "player-1";
    // Holds player by reference, so assigning it below switches the player of this same service.
    FixedGroupService groups(prefs, [&] { return player; });
    const std::string slot = FixedGroupService::Key(5);

    EXPECT_EQ(groups.GetFixedGroup(slot), air);
    EXPECT_FALSE(prefs->HasKey("_fixed_group_5"));
    EXPECT_EQ(prefs->GetString("_fixed_group_5_player-1"), air.ToJson());

    player = "player-2";
    EXPECT_EQ(groups.GetFixedGroup(slot), std::nullopt);
    groups.SetFixedGroup(5, FixedGroup(5, "Group 6", {}), false);

    player = "player-1";
    EXPECT_EQ(groups.GetFixedGroup(slot), air);
    // A second service on the same store finds player-2's empty group, so it was really stored; an
    // empty group is a value, unlike the nullopt before.
    FixedGroupService again(prefs, [] { return std::string("player-2"); });
    EXPECT_EQ(again.GetFixedGroup(slot), FixedGroup(5, "Group 6", {}));
}
