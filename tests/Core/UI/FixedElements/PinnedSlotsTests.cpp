// The pinned slots and groups on the real main screen against the local backend.
#include <string>

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementTooltip.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FixedElements/FixedGroupPageView.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LongPressDetector.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/Toggle.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

class PinnedSlots : public TestSupport::MainScreenFixture {
protected:
    FixedElementsView& Slots() { return *game.Container().Resolve<ClassicModeUIView>()->fixedElementsView; }
    FixedElementSlot& Slot(int i) { return *Slots().Slot(i); }
    std::string Entry(int i) {
        return game.Container().Resolve<IElementService>()->GetFixedElements().at(i).value_or("");
    }
    // Where the signed-in player's group of slot i is stored.
    std::string Own(int i) {
        return game.Container().Resolve<FixedGroupService>()->RecordKey(FixedGroupService::Key(i));
    }
    std::string Record(int i) { return game.Container().Resolve<PlayerPrefs>()->GetString(Own(i)); }
    std::string Pinned(int i) {
        ElementButton* tile = Slot(i).ElementButton();
        return tile && tile->Object().activeSelf() && tile->GetElement() ? tile->GetElement()->Name : "";
    }
    std::shared_ptr<Element> Owned(const std::string& name) {
        return game.Container().Resolve<IElementService>()->GetElement(name);
    }
    // Starts pinning the panel's tile of `name` and taps slot `index`'s select button.
    void PinFromPanel(ClassicModeUIView& view, const std::string& name, int index) {
        ElementButton* tile = PanelTile(view, name);
        ASSERT_NE(tile, nullptr) << name;
        Slots().StartPinningElement(*tile);
        game.Step();
        Tap(Slot(index).selectButton->Object());
    }
    FixedGroupTooltip* ShownGroupTooltip() {
        return game.Container().Resolve<RootCanvas>()->Object().GetComponentInChildren<FixedGroupTooltip>();
    }
    FixedGroupListView& Popup() { return *game.Container().Resolve<ClassicModeUIView>()->fixedGroupListView; }
    void WaitForPopup() {
        ASSERT_TRUE(game.RunUntil([&] { return Popup().IsShown() && Popup().canvasGroup->alpha >= 1; }, 5));
        game.Step();
    }
};

} // namespace

// The first run pins the owned elements from slot 0; the pinning mode raises the slot view above its
// overlay, offers every slot and pins into the chosen one; the overlay alone changes nothing; hidden
// slots keep their pins; pins and removals survive a restart.
TEST_F(PinnedSlots, PinningModePinsIntoTheChosenSlotAndEverythingSurvivesARestart) {
    ClassicModeUIView& view = ReachMainScreen();
    const std::string firstFour[] = {Entry(0), Entry(1), Entry(2), Entry(3)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(firstFour[i].empty());
        EXPECT_EQ(Pinned(i), firstFour[i]);
    }
    EXPECT_EQ(Entry(4), "");
    EXPECT_FALSE(Slot(8).Object().activeSelf()); // 4 columns by default
    EXPECT_TRUE(Slot(7).Object().activeSelf());

    RectTransform* home = Slots().Transform().Parent();
    const int sibling = Slots().Transform().GetSiblingIndex();
    const Rect place = Slots().Transform().WorldRect();
    ElementButton* fire = PanelTile(view, "fire");
    ASSERT_NE(fire, nullptr);
    Slots().StartPinningElement(*fire);
    game.Step();
    EXPECT_EQ(Slots().Transform().Parent(), &Slots().fixedElementTooltip->Transform());
    EXPECT_NEAR(Slots().Transform().WorldRect().x, place.x, 0.5f);
    EXPECT_NEAR(Slots().Transform().WorldRect().height, place.height, 0.5f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(Slot(i).selectButton->Object().activeSelf()) << i;
        EXPECT_EQ(Slot(i).selectText->text, "Pin to slot");
    }
    Tap(Slots().fixedElementTooltip->overlayButton->Object());
    EXPECT_EQ(Slots().Transform().Parent(), home);
    EXPECT_EQ(Slots().Transform().GetSiblingIndex(), sibling);
    EXPECT_NEAR(Slots().Transform().WorldRect().y, place.y, 0.5f);
    EXPECT_FALSE(Slots().fixedElementTooltip->Object().activeSelf());
    EXPECT_FALSE(Slot(5).selectButton->Object().activeSelf());
    EXPECT_EQ(Entry(5), "");

    PinFromPanel(view, "fire", 5);
    EXPECT_EQ(Pinned(5), "fire");
    EXPECT_EQ(Entry(5), "fire");
    EXPECT_EQ(Slots().Transform().Parent(), home);
    EXPECT_FALSE(Slot(0).selectButton->Object().activeSelf());

    // Into a hidden slot, seen once the grid grows.
    Slots().StartPinningElement(*PanelTile(view, "water"));
    game.Step();
    Slot(9).selectButton->onClick.Invoke();
    EXPECT_EQ(Entry(9), "water");
    Slots().SetGridLayoutGroup(5, 2);
    EXPECT_TRUE(Slot(9).Object().activeSelf());
    EXPECT_EQ(Pinned(9), "water");

    Slot(1).RemoveElementAction(); // the slot tooltip's remove
    EXPECT_EQ(Entry(1), "");
    EXPECT_EQ(Pinned(1), "");

    game.Restart();
    ReachMainScreen();
    EXPECT_EQ(Pinned(0), firstFour[0]);
    EXPECT_EQ(Pinned(1), "");
    EXPECT_EQ(Entry(1), "");
    EXPECT_EQ(Pinned(5), "fire");
    EXPECT_EQ(Entry(9), "water");
}

// Making a group of a pinned element stores its record and key; "Add to group" adds each name once.
TEST_F(PinnedSlots, AGroupIsMadeOfThePinnedElementAndGrowsByPinning) {
    ClassicModeUIView& view = ReachMainScreen();
    const std::string first = Entry(2);
    Slot(2).CreateGroup();
    EXPECT_EQ(Slot(2).ElementButton(), nullptr);
    ASSERT_NE(Slot(2).FixedGroupView(), nullptr);
    EXPECT_EQ(Entry(2), "_fixed_group_2");
    EXPECT_EQ(Record(2), R"({"index":2,"name":"Group 3","elements":[")" + first + R"("]})");
    EXPECT_EQ(Slot(2).FixedGroupView()->groupName->text, "Group 3");
    EXPECT_EQ(Slot(2).FixedGroupView()->groupCount->text, "1");

    const std::string other = first == "fire" ? "water" : "fire";
    Slots().StartPinningElement(*PanelTile(view, other));
    game.Step();
    EXPECT_EQ(Slot(2).selectText->text, "Add to group");
    EXPECT_EQ(Slot(2).selectButton->Transform().Parent(),
              &Slot(2).FixedGroupView()->selectedParent->Transform());
    EXPECT_EQ(Slot(3).selectText->text, "Pin to slot");
    Tap(Slot(2).selectButton->Object());
    EXPECT_EQ(Slot(2).FixedGroupView()->groupCount->text, "2");
    EXPECT_NE(Slot(2).selectButton->Transform().Parent(),
              &Slot(2).FixedGroupView()->selectedParent->Transform());
    const std::string two = Record(2);
    EXPECT_EQ(two, R"({"index":2,"name":"Group 3","elements":[")" + first + R"(",")" + other + R"("]})");
    PinFromPanel(view, other, 2);
    EXPECT_EQ(Slot(2).FixedGroupView()->groupCount->text, "2");
    EXPECT_EQ(Record(2), two);

    game.Restart();
    ReachMainScreen();
    ASSERT_NE(Slot(2).FixedGroupView(), nullptr);
    EXPECT_EQ(Slot(2).FixedGroupView()->Group(), FixedGroup(2, "Group 3", {first, other}));
}

// The group popup: ten names to a page with a dot per page; removing keeps the page unless it is
// gone, then shows the one before.
TEST_F(PinnedSlots, TheGroupPopupPagesItsNamesTenAtATime) {
    game.backend->SeedElements(TestSupport::PlayerId, 30);
    ReachMainScreen();
    Slot(0).CreateGroup();
    for (const auto& element : game.Container().Resolve<IElementService>()->GetElements(0, 29, {}))
        if (Slot(0).FixedGroupView()->Group().elements.size() < 25) Slot(0).SetElement(element);
    ASSERT_EQ(Slot(0).FixedGroupView()->groupCount->text, "25");

    Tap(Slot(0).FixedGroupView()->Object());
    WaitForPopup();
    FixedGroupListView& popup = Popup();
    EXPECT_EQ(popup.groupName->GetText(), "Group 1");
    ASSERT_EQ(popup.PageCount(), 3);
    EXPECT_EQ(popup.Pages()[0]->ShownCount(), 10);
    EXPECT_EQ(popup.Pages()[1]->ShownCount(), 10);
    EXPECT_EQ(popup.Pages()[2]->ShownCount(), 5);
    ASSERT_EQ(popup.Toggles().size(), 3u);
    EXPECT_TRUE(popup.Toggles()[0]->IsOn());

    popup.Toggles()[2]->SetIsOn(true);
    ASSERT_TRUE(game.RunUntil([&] { return !popup.horizontalScrollSnap->IsSnapping(); }, 2));
    EXPECT_EQ(popup.horizontalScrollSnap->CurrentPage(), 2);
    EXPECT_FALSE(popup.Toggles()[0]->IsOn());

    // A page that keeps elements stays.
    const std::string removed = popup.Pages()[2]->elementButtons[0]->GetElement()->Name;
    auto remove = popup.RemoveElement(*popup.Pages()[2]->elementButtons[0]);
    ASSERT_TRUE(game.RunUntil([&] { return remove.IsCompleted(); }, 2));
    EXPECT_EQ(popup.horizontalScrollSnap->CurrentPage(), 2);
    EXPECT_EQ(popup.Pages()[2]->ShownCount(), 4);
    EXPECT_FALSE(game.Container()
                     .Resolve<FixedGroupService>()
                     ->GetFixedGroup(FixedGroupService::Key(0))
                     ->Contains(removed));
    EXPECT_EQ(Slot(0).FixedGroupView()->groupCount->text, "24"); // the tile follows the stored group

    // The last one of a page: the page before.
    for (int left = 4; left > 0; --left) {
        auto next = popup.RemoveElement(*popup.Pages()[2]->elementButtons[0]);
        ASSERT_TRUE(game.RunUntil([&] { return next.IsCompleted(); }, 2));
    }
    EXPECT_EQ(popup.PageCount(), 2);
    EXPECT_EQ(popup.horizontalScrollSnap->CurrentPage(), 1);
    EXPECT_TRUE(popup.Toggles()[1]->IsOn());
    EXPECT_EQ(Slot(0).FixedGroupView()->groupCount->text, "20");
}

// The group tooltip's rename opens the popup with the keyboard on the name: every keystroke is
// stored and shown on the group tile; its remove dissolves the group, also after a restart.
TEST_F(PinnedSlots, RenamingFollowsEachKeystrokeAndRemovingDissolvesTheGroup) {
    ReachMainScreen();
    Slot(1).CreateGroup();
    LongPress(Slot(1).FixedGroupView()->Object());
    FixedGroupTooltip* shown = ShownGroupTooltip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->groupName->text, "Group 2");
    Tap(shown->renameButton->Object());
    WaitForPopup();
    ASSERT_NE(Popup().Keyboard(), nullptr);
    EXPECT_TRUE(Popup().Keyboard()->active());
    EXPECT_FALSE(Popup().Keyboard()->options().autocorrection);
    EXPECT_FALSE(Popup().Keyboard()->options().multiline);

    std::string typed = "Group 2";
    for (const std::string key : {" ", "H", "o", "t"}) {
        game.input->Type(key);
        game.Step();
        typed += key;
        EXPECT_EQ(Popup().groupName->GetText(), typed);
        EXPECT_EQ(Slot(1).FixedGroupView()->groupName->text, typed);
        EXPECT_NE(Record(1).find("\"name\":\"" + typed + "\""), std::string::npos) << Record(1);
    }
    game.input->Key(KeyCode::Escape);
    game.Step();
    EXPECT_FALSE(Popup().Keyboard()->active());
    Tap(Popup().closeButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return !Popup().IsShown(); }, 2));

    LongPress(Slot(1).FixedGroupView()->Object());
    shown = ShownGroupTooltip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->groupName->text, "Group 2 Hot");
    Tap(shown->removeButton->Object());
    EXPECT_NE(Slot(1).FixedGroupView(), nullptr); // only once the bubble has shrunk
    ASSERT_TRUE(game.RunUntil([&] { return Slot(1).FixedGroupView() == nullptr; }, 2));
    EXPECT_EQ(Entry(1), "");
    EXPECT_EQ(Record(1), "");

    game.Restart();
    ReachMainScreen();
    EXPECT_EQ(Slot(1).FixedGroupView(), nullptr);
    EXPECT_EQ(Pinned(1), "");
    EXPECT_EQ(Record(1), "");
}

// Stored pinned data never stops the start: a record that does not parse is no group (logged), one
// with another slot's index is read as this slot's and written back only under this slot's key.
TEST_F(PinnedSlots, DamagedGroupRecordsAreReadSafely) {
    ReachMainScreen();
    auto prefs = game.Container().Resolve<PlayerPrefs>();
    const std::string seven = R"({"index":7,"name":"Seven","elements":["fire"]})";
    prefs->SetString(Own(3), "{\"index\":3,\"name\":");
    prefs->SetString(Own(4), R"({"index":7,"name":"Seven","elements":["fire"]})");
    prefs->SetString(Own(7), seven);
    prefs->SetString(Own(9), R"({"index":-5,"name":"Far","elements":[]})");
    auto elements = game.Container().Resolve<IElementService>();
    elements->SetFixedElement("_fixed_group_3", 3);
    elements->SetFixedElement("_fixed_group_4", 4);
    elements->SetFixedElement("_fixed_group_6", 6); // no record at all
    elements->SetFixedElement("_fixed_group_9", 9);
    elements->SetFixedElement("_fixed_group_7", 2); // another slot's key

    game.Restart();
    ClassicModeUIView& view = ReachMainScreen();
    EXPECT_TRUE(log.Contains("_fixed_group_3"));
    EXPECT_EQ(Slot(3).FixedGroupView(), nullptr);
    EXPECT_EQ(Slot(6).FixedGroupView(), nullptr);
    EXPECT_EQ(Entry(3), "_fixed_group_3"); // kept until the slot is pinned or emptied
    ASSERT_NE(Slot(4).FixedGroupView(), nullptr);
    EXPECT_EQ(Slot(4).FixedGroupView()->Group().index, 4);
    ASSERT_NE(Slot(9).FixedGroupView(), nullptr);
    EXPECT_EQ(Slot(9).FixedGroupView()->Group().index, 9);

    ASSERT_NE(Slot(2).FixedGroupView(), nullptr);
    EXPECT_EQ(Slot(2).FixedGroupView()->Group(), FixedGroup(2, "Seven", {"fire"}));
    EXPECT_EQ(Entry(2), "_fixed_group_2"); // its changes are kept where the slot reads them
    EXPECT_EQ(Record(2), R"({"index":2,"name":"Seven","elements":["fire"]})");

    PinFromPanel(view, "water", 4);
    EXPECT_EQ(Record(4), R"({"index":4,"name":"Seven","elements":["fire","water"]})");
    EXPECT_EQ(Record(7), seven);
    Slot(4).FixedGroupView()->OpenGroup(false);
    WaitForPopup();
    game.Tap(Popup().groupName->Object());
    game.input->Type("!");
    game.Step();
    EXPECT_EQ(Record(4), R"({"index":4,"name":"Seven!","elements":["fire","water"]})");
    EXPECT_EQ(Record(7), seven);
    EXPECT_EQ(Slot(4).FixedGroupView()->groupName->text, "Seven!");
}
