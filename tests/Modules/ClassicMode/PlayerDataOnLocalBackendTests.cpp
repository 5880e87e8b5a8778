// What the device keeps of a player survives a run that ends without its closing save, and two
// players on one device each find their own.
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

constexpr const char* Tooltips = "RootCanvas/Tooltips/";

class PlayerData : public TestSupport::MainScreenFixture {
protected:
    std::vector<std::string> Panel() {
        return game.Container().Resolve<ElementPlayerPrefsCache>()->GetLastUsingElements();
    }
    // An empty slot gives "", and a slot with a group gives the group's key. An index past the
    // last slot throws, because of at().
    std::string Entry(int i) {
        return game.Container().Resolve<IElementService>()->GetFixedElements().at(i).value_or("");
    }
    // The group as the service reads it back, looked up by slot number; the tests check that it
    // has a value before using it.
    std::optional<FixedGroup> Group(int i) {
        return game.Container().Resolve<FixedGroupService>()->GetFixedGroup(FixedGroupService::Key(i));
    }
    // A group of the element pinned in the slot, through the slot's tooltip.
    void MakeGroup(ClassicModeUIView& view, int slot) {
        FixedElementSlot& pinned = *view.fixedElementsView->Slot(slot);
        // The slot must hold a single element, which the seeding provides. A failed ASSERT in
        // these helpers ends only the helper; the calling test carries on with the failure
        // recorded.
        ASSERT_NE(pinned.ElementButton(), nullptr);
        LongPress(pinned.ElementButton()->Object());
        auto* tooltip =
            game.Find<FixedElementButtonTooltip>(std::string(Tooltips) + "FixedElementButtonTooltip");
        ASSERT_NE(tooltip, nullptr);
        Tap(tooltip->createGroupButton->Object());
        game.Advance(1);
        ASSERT_NE(pinned.FixedGroupView(), nullptr);
    }
    // Works on a slot that already holds a group whose name has at most seven characters, such as
    // "Group 6", since seven backspaces clear it. It neither presses Return nor closes the popup.
    void Rename(ClassicModeUIView& view, int slot, const std::string& name) {
        LongPress(view.fixedElementsView->Slot(slot)->FixedGroupView()->Object());
        auto* tooltip = game.Find<FixedGroupTooltip>(std::string(Tooltips) + "FixedGroupTooltip");
        ASSERT_NE(tooltip, nullptr);
        Tap(tooltip->renameButton->Object());
        FixedGroupListView& popup = *view.fixedGroupListView;
        ASSERT_TRUE(game.RunUntil([&] { return popup.canvasGroup->alpha >= 1; }, 2));
        game.Step();
        for (int i = 0; i < 7; ++i) {
            game.input->Key(KeyCode::Backspace);
            game.Step();
        }
        game.input->Type(name);
        game.Step();
    }
    // The outcome is not checked, so this also serves for pairs that make nothing. Waiting for
    // idle leaves the machine ready for the next call.
    void Combine(ClassicModeUIView& view, const std::vector<std::string>& names) {
        Put(view, names);
        Prepare(view);
        WaitForIdle(view);
    }
};

} // namespace

TEST_F(PlayerData, ARunEndedWithoutItsClosingSaveKeepsPinsGroupsNamesOrderAndHistory) {
    game.backend->SeedElements(TestSupport::PlayerId, 10);
    ClassicModeUIView& view = ReachMainScreen();
    // The combination comes first because it both adds the history row and changes the panel's
    // order, two of the things that must survive.
    Combine(view, {"water", "fire"});
    MakeGroup(view, 5);
    Rename(view, 5, "Mix");
    // Everything to compare is copied out before the kill. Since Rename never confirms the typing,
    // finding "Mix" below means the name is kept as it is typed.
    const auto panel = Panel();
    const auto group = Group(5);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "Mix");
    const HistoryRow row = NewestRow();

    game.RestartAfterKill();
    // Loading is enough here: the checks ask the services and the history, and no main screen is
    // needed.
    ASSERT_TRUE(LoadAsGuest(game));
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(Entry(5), "_fixed_group_5");
    EXPECT_EQ(Group(5), group);
    ASSERT_EQ(HistoryCount(), 1);
    EXPECT_EQ(NewestRow().Elements, row.Elements);
    EXPECT_EQ(NewestRow().Result, row.Result);
}

TEST_F(PlayerData, TwoPlayersOnOneDeviceEachFindTheirOwnHistoryAndGroups) {
    const std::string second = "second-player";
    // Both players need ten elements so that slot 5 is filled for each and can be turned into a
    // group.
    game.backend->SeedElements(TestSupport::PlayerId, 10);
    game.backend->SeedElements(second, 10);
    ClassicModeUIView& first = ReachMainScreen();
    Combine(first, {"water", "fire"});
    MakeGroup(first, 5);
    const auto firstGroup = Group(5);
    ASSERT_TRUE(firstGroup);
    ASSERT_FALSE(firstGroup->elements.empty());

    game.RestartSignedInAs(second);
    ClassicModeUIView& other = ReachMainScreen();
    EXPECT_EQ(HistoryCount(), 0);
    // The key depends on the slot alone, so both players' groups in slot 5 are called
    // "_fixed_group_5". Seeing it here would mean the first player's pins had leaked.
    EXPECT_NE(Entry(5), "_fixed_group_5");
    EXPECT_EQ(other.fixedElementsView->Slot(5)->FixedGroupView(), nullptr);
    // Two rows against the first player's one, with other elements, so that a mixed-up history
    // shows in the count as well as in the newest row. The group goes into the same slot on
    // purpose: a shared record would overwrite the first player's.
    Combine(other, {"water", "water"});
    Combine(other, {"fire", "fire"});
    MakeGroup(other, 5);
    EXPECT_EQ(HistoryCount(), 2);

    game.RestartSignedInAs(TestSupport::PlayerId);
    ClassicModeUIView& again = ReachMainScreen();
    // A shared history would hold three rows by now, and the second player's alone two.
    ASSERT_EQ(HistoryCount(), 1);
    EXPECT_EQ(NewestRow().Elements, (std::vector<std::string>{"water", "fire"}));
    EXPECT_EQ(Group(5), firstGroup);
    ASSERT_NE(again.fixedElementsView->Slot(5)->FixedGroupView(), nullptr);
    EXPECT_EQ(again.fixedElementsView->Slot(5)->FixedGroupView()->Group(), *firstGroup);
}
