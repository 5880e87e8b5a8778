// The panels under the machine as a player meets them, against the local backend on a manual clock.
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupListView.h"
#include "Core/UI/FixedElements/FixedGroupPageView.h"
#include "Core/UI/FixedElements/FixedGroupService.h"
#include "Core/UI/FixedElements/FixedGroupTooltip.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Core/UI/FlexElements/FlexElementPageView.h"
#include "Core/UI/UITooltips/ElementButtonTooltip.h"
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"
#include "Core/UI/UITooltips/FixedGroupElementTooltip.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/UI/HorizontalScrollSnap.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/ScreenKeyboard.h"
#include "Platform/UI/Toggle.h"
#include "Service/Elements/ElementPlayerPrefsCache.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

// The trailing slash lets a tooltip's name, or a longer path to a button inside it, be appended
// directly.
constexpr const char* Tooltips = "RootCanvas/Tooltips/";

class PanelsAndPins : public TestSupport::MainScreenFixture {
protected:
    // T has to be the component sitting on the object of that name; a failed lookup is reported
    // with the name.
    template <class T> T& Tooltip(const std::string& name) {
        T* tooltip = game.Find<T>(std::string(Tooltips) + name);
        EXPECT_NE(tooltip, nullptr) << name;
        return *tooltip;
    }
    // Element names as the preferences cache holds them, not as the tiles show them. The most
    // recently used comes first, so a newly made element is at index 0.
    std::vector<std::string> Panel() {
        return game.Container().Resolve<ElementPlayerPrefsCache>()->GetLastUsingElements();
    }
    // One string per slot, so an index here is a slot number. An empty slot gives "", a pinned
    // element its name, and a slot with a group the group's key, such as "_fixed_group_5", instead
    // of any element.
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (const auto& entry : game.Container().Resolve<IElementService>()->GetFixedElements())
            entries.push_back(entry.value_or(""));
        return entries;
    }
    // The stored JSON of slot 5's group, read past the group service. Comparing the raw text
    // checks the saved format as well, down to the order of the fields. The slot entry holds the
    // bare key, while the record lies under what RecordKey makes of it.
    std::string Group() {
        auto groups = game.Container().Resolve<FixedGroupService>();
        return game.Container().Resolve<PlayerPrefs>()->GetString(groups->RecordKey("_fixed_group_5"));
    }
};

} // namespace

TEST_F(PanelsAndPins, APlayerFillsPinsGroupsRenamesAndComesBackToTheSame) {
    // Seeding comes before loading because the first run fills the panel and the slots from what
    // the player owns at that moment.
    const auto seeded = game.backend->SeedElements(TestSupport::PlayerId, 10);
    ClassicModeUIView& view = ReachMainScreen();
    FlexElementPanelView& panel = *view.flexElementPanelView;
    FixedElementsView& fixed = *view.fixedElementsView;

    // The first run on this phone: the owned elements fill the panel and the slots from 0.
    const auto entries = Entries();
    ASSERT_EQ(Panel().size(), 10u);
    // Each slot is checked twice, in the service's entries and in the button on screen, so that
    // neither can be filled without the other.
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(entries[i].empty()) << i;
        ASSERT_NE(fixed.Slot(i)->ElementButton(), nullptr) << i;
        EXPECT_EQ(fixed.Slot(i)->ElementButton()->GetElement()->Name, entries[i]);
    }
    EXPECT_EQ(panel.PageCount(), 1);

    // One combination more makes two pages; a swipe goes to the second, its dot back to the first.
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Success");
    WaitForIdle(view);
    // Ten elements fitted on one page; the new one makes 11 and spills onto a second.
    ASSERT_EQ(Panel().size(), 11u);
    ASSERT_EQ(panel.PageCount(), 2);
    const Rect pages = panel.horizontalScrollSnap->Transform().WorldRect();
    const float y = pages.center().y;
    // Dragging from right to left brings in the next page. Both ends lie 100 units inside the
    // panel's edges, and the second that follows lets the page settle before it is read.
    game.input->Drag({pages.xMax() - 100, y}, {pages.xMin() + 100, y}, 0.3);
    game.Advance(1);
    EXPECT_EQ(panel.CurrentPage(), 1);
    EXPECT_TRUE(panel.Toggles().at(1)->IsOn());
    Tap(panel.Toggles().at(0)->Object());
    game.Advance(1);
    EXPECT_EQ(panel.CurrentPage(), 0);

    // Long-press a tile, pin it to slot 5.
    const std::string pinned = Panel().at(0); // the new element
    LongPress(PanelTile(view, pinned)->Object());
    std::string upper = pinned;
    // The tooltip shows the name in capitals. std::toupper is undefined for negative values, hence
    // the cast through unsigned char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Tooltip<ElementButtonTooltip>("ElementButtonTooltip").elementName->text, upper);
    // Pinning takes two taps: this button makes the slots offer themselves, and the chosen slot's
    // select button then completes the pin.
    ASSERT_TRUE(game.Tap(std::string(Tooltips) + "ElementButtonTooltip/Bubble/Buttons/PinButton"));
    game.Advance(0.5);
    FixedElementSlot& five = *fixed.Slot(5);
    EXPECT_EQ(five.selectText->text, "Pin to slot");
    Tap(five.selectButton->Object());
    game.Advance(0.5);
    EXPECT_EQ(five.ElementButton()->GetElement()->Name, pinned);
    EXPECT_EQ(Entries()[5], pinned);

    // "Group 6" of it, then another element with "Add to group".
    LongPress(five.ElementButton()->Object());
    Tap(Tooltip<FixedElementButtonTooltip>("FixedElementButtonTooltip").createGroupButton->Object());
    game.Advance(1);
    ASSERT_NE(five.FixedGroupView(), nullptr);
    // The visible name counts slots from 1 and the key from 0, so slot 5 gives "Group 6" and
    // "_fixed_group_5". The group takes the place of the single element in the slot.
    EXPECT_EQ(five.FixedGroupView()->groupName->text, "Group 6");
    EXPECT_EQ(Entries()[5], "_fixed_group_5");
    // Index 0 is the element already in the group, so the next one is taken. Its tile can be found
    // because the panel was brought back to its first page above.
    const std::string other = Panel().at(1);
    ASSERT_NE(PanelTile(view, other), nullptr);
    LongPress(PanelTile(view, other)->Object());
    ASSERT_TRUE(game.Tap(std::string(Tooltips) + "ElementButtonTooltip/Bubble/Buttons/PinButton"));
    game.Advance(0.5);
    // The same pin button leads to a different offer here, because the slot now holds a group: the
    // element joins it instead of replacing it.
    EXPECT_EQ(five.selectText->text, "Add to group");
    Tap(five.selectButton->Object());
    game.Advance(0.5);
    EXPECT_EQ(five.FixedGroupView()->groupCount->text, "2");
    // The element the group was made from stays first and the added one follows; the removal
    // further down relies on this order.
    EXPECT_EQ(Group(), R"({"index":5,"name":"Group 6","elements":[")" + pinned + R"(",")" + other + R"("]})");

    // Rename through the group's tooltip: the tile follows each keystroke.
    LongPress(five.FixedGroupView()->Object());
    Tap(Tooltip<FixedGroupTooltip>("FixedGroupTooltip").renameButton->Object());
    FixedGroupListView& popup = *view.fixedGroupListView;
    // The popup fades in, so typing waits until it is fully opaque and one more frame has passed.
    ASSERT_TRUE(game.RunUntil([&] { return popup.canvasGroup->alpha >= 1; }, 2));
    game.Step();
    ASSERT_TRUE(popup.Keyboard() && popup.Keyboard()->active());
    // "Group 6" has seven characters, so seven backspaces empty the field. Each key gets its own
    // frame.
    for (int i = 0; i < 7; ++i) {
        game.input->Key(KeyCode::Backspace);
        game.Step();
    }
    std::string name;
    // One key per frame, so the tile must read "M", then "Mi", then "Mix"; typing the whole word
    // at once would hide an update that came only at the end.
    for (const std::string key : {"M", "i", "x"}) {
        game.input->Type(key);
        game.Step();
        name += key;
        EXPECT_EQ(five.FixedGroupView()->groupName->text, name);
    }
    game.input->Key(KeyCode::Return);
    game.Step();

    // Remove one element by its tooltip; the other goes into the machine from the popup.
    ASSERT_EQ(popup.Pages().size(), 1u);
    FixedGroupPageView& page = *popup.Pages()[0];
    ASSERT_EQ(page.ShownCount(), 2);
    // Button 1 is the element added second, so the one the group was made from remains.
    LongPress(page.elementButtons[1]->Object());
    Tap(Tooltip<FixedGroupElementTooltip>("FixedGroupElementTooltip").removeButton->Object());
    game.Advance(1);
    EXPECT_EQ(page.ShownCount(), 1);
    EXPECT_EQ(five.FixedGroupView()->groupCount->text, "1");
    // This also proves that the new name reached the stored record, which the checks during typing
    // did not look at.
    EXPECT_EQ(Group(), R"({"index":5,"name":"Mix","elements":[")" + pinned + R"("]})");
    Tap(popup.closeButton->Object());
    game.Advance(1);
    EXPECT_FALSE(popup.IsShown());

    // A pinned one into the machine.
    ElementButton& first = *fixed.Slot(0)->ElementButton();
    const std::string firstName = first.GetElement()->Name;
    Tap(first.Object());
    ASSERT_EQ(view.preparingDeskView->gridSlots->Elements().size(), 1u);
    EXPECT_EQ(view.preparingDeskView->gridSlots->Elements()[0]->GetElement()->Name, firstName);

    // The same panel, pins and group on the next start.
    const auto panelBefore = Panel();
    const auto entriesBefore = Entries();
    game.Restart();
    ClassicModeUIView& again = ReachMainScreen();
    EXPECT_EQ(Panel(), panelBefore);
    EXPECT_EQ(again.flexElementPanelView->PageCount(), 2);
    EXPECT_EQ(Entries(), entriesBefore);
    FixedElementSlot& back = *again.fixedElementsView->Slot(5);
    ASSERT_NE(back.FixedGroupView(), nullptr);
    // The slot entry holds only the group's key, so equal entries say nothing about its contents;
    // index, name and elements are compared here.
    EXPECT_EQ(back.FixedGroupView()->Group(), FixedGroup(5, "Mix", {pinned}));
    EXPECT_EQ(again.fixedElementsView->Slot(0)->ElementButton()->GetElement()->Name, firstName);
    // A failure in a task that nobody awaits would show only in the log.
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}
