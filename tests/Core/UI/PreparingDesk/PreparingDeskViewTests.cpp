#include <gtest/gtest.h>

#include "Core/UI/Notifications/NotificationService.h"
#include "Core/UI/Notifications/NotificationView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Tasks/Waits.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

using MachineOnLocalBackend = TestSupport::MainScreenFixture;

std::string ToastTitle(TestSupport::GameHarness& game) {
    auto* view = game.Container().Resolve<NotificationService>()->CurrentView();
    return view ? view->Id() : "";
}

} // namespace

// One tile and prepare: only the toast; the button stays interactable and nothing starts.
TEST_F(MachineOnLocalBackend, FewerThanTwoTilesOnlyShowTheToast) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    Put(view, {"water"});
    Tap(desk.prepareButton->Object());
    EXPECT_EQ(ToastTitle(game), "Too few elements");
    EXPECT_FALSE(desk.IsPreparing());
    EXPECT_TRUE(desk.prepareButton->button->interactable);
    EXPECT_EQ(desk.prepareButton->text->text, "Create");
}

// Two slots full: a third element is refused; a tile taken out frees its position for the next one;
// while a combination runs an element is ignored.
TEST_F(MachineOnLocalBackend, AFullMachineRefusesAndATappedTileFreesItsPosition) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    Put(view, {"water", "fire", "earth"});
    EXPECT_EQ(ToastTitle(game), "Too many elements");
    ASSERT_EQ(desk.gridSlots->Elements().size(), 2u);

    Tap(desk.gridSlots->TileAt(0)->Object());
    game.Step();
    EXPECT_EQ(desk.gridSlots->TileAt(0), nullptr);
    Put(view, {"air"});
    ASSERT_NE(desk.gridSlots->TileAt(0), nullptr);
    EXPECT_EQ(desk.gridSlots->TileAt(0)->GetElement()->Name, "air");

    Tap(desk.prepareButton->Object());
    ASSERT_TRUE(desk.IsPreparing());
    EXPECT_FALSE(desk.prepareButton->button->interactable);
    desk.AddElement(game.Container().Resolve<IElementService>()->GetElement(std::string("earth")));
    EXPECT_EQ(desk.gridSlots->Elements().size(), 2u);
    EXPECT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    WaitForIdle(view);
    EXPECT_TRUE(desk.prepareButton->button->interactable);
}

// The machine counts its slots as the grid does (a record above four opens four), takes nothing while
// it prepares even with a slot free, and refuses an element the catalogue does not hold.
TEST_F(MachineOnLocalBackend, TheMachineCountsTheGridsSlotsAndRefusesWhilePreparingAndMissingElements) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    ChangePlayer([](nlohmann::ordered_json& p) { p["user_settings"]["number_of_slots"] = 9; });
    game.Advance(PreparingGridSlot::OpenDuration + 0.1);
    EXPECT_EQ(desk.NumberOfSlots(), 4);
    Put(view, {"water", "fire", "earth", "air", "water"});
    EXPECT_EQ(ToastTitle(game), "Too many elements");
    EXPECT_EQ(desk.gridSlots->Elements().size(), 4u);

    Tap(desk.gridSlots->TileAt(3)->Object());
    Tap(desk.gridSlots->TileAt(2)->Object());
    ASSERT_EQ(desk.gridSlots->Elements().size(), 2u);
    desk.AddElement(nullptr);
    EXPECT_EQ(desk.gridSlots->Elements().size(), 2u);
    Tap(desk.prepareButton->Object());
    ASSERT_TRUE(desk.IsPreparing());
    desk.AddElement(game.Container().Resolve<IElementService>()->GetElement(std::string("earth")));
    EXPECT_EQ(desk.gridSlots->Elements().size(), 2u);
    WaitForIdle(view);
}

// A longer stay set once keeps one card; the next card stays the usual four seconds.
TEST_F(MachineOnLocalBackend, AOneTimeDelayHoldsOneCardOnly) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    desk.SetOneTimeDelay(100000);
    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Success");
    game.Advance(20);
    EXPECT_TRUE(desk.resultScreen->IsShowing());
    desk.CancelResultScreen();
    WaitForIdle(view);
    EXPECT_EQ(desk.resultScreen->Delay, PreparingResultScreen::DefaultDelay);

    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Duplicate");
    game.Advance(PreparingResultScreen::DefaultDelay / 1000.0 + 1.2);
    EXPECT_FALSE(desk.resultScreen->IsShowing());
}

// A player record raising the slots from 2 to 4 opens only the fourth, with its crossfade; a slot
// opened so no longer offers the add-slot popup.
TEST_F(MachineOnLocalBackend, ARaisedSlotCountOpensOnlyTheLastNewSlot) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingGridSlots& slots = *view.preparingDeskView->gridSlots;
    const std::string slotPopup = "RootCanvas/Popups/AddSlotPopup";
    int offers = 0;
    auto offer = [&] {
        Tap(slots.Slot(3)->Object());
        if (!game.Find(slotPopup)) return;
        ++offers;
        game.Container().Resolve<PopupHub>()->CloseCurrentPopup().Forget();
        EXPECT_TRUE(game.RunUntil([&] { return game.Find(slotPopup) == nullptr; }, 2));
    };
    offer();
    EXPECT_EQ(offers, 1) << "a closed slot offers another";

    ChangePlayer([](nlohmann::ordered_json& p) { p["user_settings"]["number_of_slots"] = 4; });
    game.Advance(PreparingGridSlot::OpenDuration + 0.1);
    EXPECT_FALSE(slots.Slot(2)->IsOpened());
    EXPECT_TRUE(slots.Slot(3)->IsOpened());
    EXPECT_EQ(slots.NumberOfSlots(), 4);
    offer();
    EXPECT_EQ(offers, 1) << "an opened slot offers nothing";
}

// The random fill puts in 2 for r up to 70, above that the slot count with 2 or 3 slots, and 4 for odd
// and 3 for even r with 4 slots.
TEST(PreparingDeskView, RandomFillCounts) {
    struct Case {
        int r, slots, count;
    };
    for (const Case& c : {Case{0, 4, 2}, Case{70, 4, 2}, Case{71, 4, 4}, Case{72, 4, 3}, Case{99, 4, 4},
                          Case{98, 4, 3}, Case{70, 3, 2}, Case{71, 3, 3}, Case{99, 2, 2}, Case{80, 1, 3}})
        EXPECT_EQ(PreparingDeskView::RandomCount(c.r, c.slots), c.count) << c.r << " with " << c.slots;
}

// Liking an element rates it once and hides the other button; a Nothing card stays only 100 ms.
TEST_F(MachineOnLocalBackend, TheCardRatesOnceAndANothingCardIsBrief) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingResultScreen& card = *view.preparingDeskView->resultScreen;
    Put(view, {"water", "fire"});
    ASSERT_EQ(Prepare(view), "Success");
    Tap(card.likeButton->Object());
    Tap(card.likeButton->Object());
    EXPECT_FALSE(card.dislikeButton->Object().activeSelf());
    EXPECT_FALSE(card.likeButton->interactable);
    game.Advance(0.5);
    const auto paths = game.backend->ServedPaths();
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                            [](const std::string& p) { return p.find("rate") != std::string::npos; }),
              1);
    WaitForIdle(view);

    // A card that is going takes no taps: a tap on its Like button as it shrinks rates nothing.
    Put(view, {"water", "fire"});
    ASSERT_EQ(Prepare(view), "Duplicate");
    view.preparingDeskView->CancelResultScreen();
    game.Advance(0.1);
    ASSERT_TRUE(card.IsShowing());
    game.Tap(card.likeButton->Object());
    game.Advance(0.5);
    EXPECT_EQ(card.likeButton->interactable, true) << "the tap did not reach it";
    const auto later = game.backend->ServedPaths();
    EXPECT_EQ(std::count_if(later.begin(), later.end(),
                            [](const std::string& p) { return p.find("rate") != std::string::npos; }),
              1);
    WaitForIdle(view);

    Put(view, {"earth", "earth"});
    ASSERT_EQ(Prepare(view), "Nothing");
    game.Advance(PreparingResultScreen::NothingDelay / 1000.0 + PreparingResultScreen::AnimationDuration +
                 0.1);
    EXPECT_FALSE(card.IsShowing());
}
