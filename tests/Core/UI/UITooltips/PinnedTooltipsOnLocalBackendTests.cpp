#include <gtest/gtest.h>

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

constexpr const char* Tooltips = "RootCanvas/Tooltips/";

class PinnedTooltipsOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    void LongPress(const SceneObject& object) {
        const Vector2 at = object.Transform().WorldRect().center();
        game.input->PointerDown(at);
        game.Advance(0.6);
        game.input->PointerUp(at);
        game.Step();
    }
    std::optional<std::string> Pinned(int index) {
        return game.Container()
            .Resolve<IElementService>()
            ->GetFixedElements()[static_cast<std::size_t>(index)];
    }
    std::string Stored(const std::string& key) { return game.game->Platform().playerPrefs->GetString(key); }
};

} // namespace

// The tile tooltip's pin opens the pinning overlay; the chosen slot shows the element and stores it.
// That slot's tooltip shows the name in capitals; its create group makes "Group 6" holding the
// element once the bubble has shrunk, and a second tap meanwhile changes nothing.
TEST_F(PinnedTooltipsOnLocalBackend, PinFromThePanelThenGroupTheSlotOnce) {
    ClassicModeUIView& view = ReachMainScreen();
    FixedElementsView& fixed = *view.fixedElementsView;
    ElementButton* water = PanelTile(view, "water");
    ASSERT_NE(water, nullptr);
    LongPress(water->Object());
    ASSERT_TRUE(game.Tap(std::string(Tooltips) + "ElementButtonTooltip/Bubble/Buttons/PinButton"));
    game.Advance(0.5);
    FixedElementSlot* slot = fixed.Slot(5);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->selectButton->Object().activeInHierarchy());
    Tap(slot->selectButton->Object());
    game.Advance(0.5);
    ASSERT_NE(slot->ElementButton(), nullptr);
    EXPECT_EQ(slot->ElementButton()->GetElement()->Name, "water");
    EXPECT_EQ(Pinned(5), "water");

    LongPress(slot->ElementButton()->Object());
    auto* tooltip = game.Find<FixedElementButtonTooltip>(std::string(Tooltips) + "FixedElementButtonTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->elementName->text, "WATER");
    Tap(tooltip->createGroupButton->Object());
    EXPECT_EQ(Pinned(5), "water"); // not before the bubble has shrunk
    Tap(tooltip->createGroupButton->Object());
    game.Advance(1);
    EXPECT_EQ(Pinned(5), "_fixed_group_5");
    EXPECT_EQ(Stored("_fixed_group_5_" + std::string(TestSupport::PlayerId)),
              R"({"index":5,"name":"Group 6","elements":["water"]})");
    EXPECT_NE(slot->FixedGroupView(), nullptr);
}

// A pinned slot's remove empties the slot at once, while the bubble is still shrinking.
TEST_F(PinnedTooltipsOnLocalBackend, RemovingAPinnedElementHappensBeforeTheBubbleShrinks) {
    ClassicModeUIView& view = ReachMainScreen();
    FixedElementSlot* slot = view.fixedElementsView->Slot(0);
    ASSERT_TRUE(slot && slot->ElementButton());
    ASSERT_TRUE(Pinned(0).has_value() && !Pinned(0)->empty());
    LongPress(slot->ElementButton()->Object());
    auto* tooltip = game.Find<FixedElementButtonTooltip>(std::string(Tooltips) + "FixedElementButtonTooltip");
    ASSERT_NE(tooltip, nullptr);
    ObjectRef<FixedElementButtonTooltip> alive = tooltip;
    Tap(tooltip->removeButton->Object());
    EXPECT_TRUE(alive);
    EXPECT_TRUE(!Pinned(0).has_value() || Pinned(0)->empty());
    game.Advance(1);
    EXPECT_FALSE(alive);
}
