#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

using MainScreenOnLocalBackend = TestSupport::MainScreenFixture;
using TestSupport::PlayerId;

// The whole program: two elements into the machine make a new one, shown on the card, first in the
// recently-used list and the panel, written to the history and logged; the same again is a duplicate,
// two of a kind without a recipe make nothing.
TEST_F(MainScreenOnLocalBackend, SuccessThenDuplicateThenNothing) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    ASSERT_EQ(desk.gridSlots->NumberOfSlots(), 2);

    Put(view, {"water", "fire"});
    ASSERT_EQ(desk.gridSlots->Elements().size(), 2u);
    EXPECT_EQ(Prepare(view), "Success");
    EXPECT_EQ(desk.resultScreen->elementButton->GetElement()->Name, "steam");
    EXPECT_EQ(desk.resultScreen->elementNameText->text, "Steam");
    EXPECT_EQ(game.Container().Resolve<ILastUsingElementsService>()->GetElement(0)->Name, "steam");
    EXPECT_NE(game.Container().Resolve<IElementService>()->GetElement(std::string("steam")), nullptr);
    EXPECT_NE(PanelTile(view, "steam"), nullptr);
    EXPECT_EQ(NewestRow().Status, PreparationStatus::Successful);
    EXPECT_EQ(NewestRow().Elements, (std::vector<std::string>{"water", "fire"}));
    EXPECT_EQ(NewestRow().Result, "steam");
    EXPECT_TRUE(Logged("successful_combination"));
    WaitForIdle(view);
    EXPECT_EQ(desk.prepareButton->text->text, "Create");

    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Duplicate");
    EXPECT_EQ(NewestRow().Status, PreparationStatus::Duplicate);
    EXPECT_TRUE(Logged("duplicate_combination"));
    WaitForIdle(view);

    Put(view, {"earth", "earth"});
    EXPECT_EQ(Prepare(view), "Nothing");
    EXPECT_FALSE(desk.resultScreen->elementStaff->activeSelf());
    EXPECT_EQ(NewestRow().Status, PreparationStatus::Nothing);
    EXPECT_EQ(NewestRow().Result, "");
    EXPECT_TRUE(Logged("empty_combination"));
    WaitForIdle(view);
    EXPECT_EQ(HistoryCount(), 3);
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

// The backend refuses for lack of energy although the client's count allowed it: the refusal opens
// the not-enough-energy popup, no history row, no signal.
TEST_F(MainScreenOnLocalBackend, AnEnergyRefusalOfTheBackendAddsNoRow) {
    ClassicModeUIView& view = ReachMainScreen();
    game.backend->ModifyPlayer(PlayerId,
                               [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 0; });
    const auto eventsBefore = game.game->Platform().analytics->Events().size();

    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Nothing");
    EXPECT_NE(game.Find("RootCanvas/Popups/NotEnoughEnergyPopup"), nullptr);
    EXPECT_EQ(HistoryCount(), 0);
    const auto& events = game.game->Platform().analytics->Events();
    ASSERT_EQ(events.size(), eventsBefore + 1) << "only the popup's opening";
    EXPECT_EQ(events.back().name, "notenoughenergypopup_opened");
    WaitForIdle(view);
}

// Slots open as the player record brings them: a third, then a fourth, each with a combination's
// answer, and then three and four elements combine.
TEST_F(MainScreenOnLocalBackend, ThirdAndFourthSlotsOpenWithThePlayerRecord) {
    ClassicModeUIView& view = ReachMainScreen();
    PreparingDeskView& desk = *view.preparingDeskView;
    auto slots = [&](int count) {
        game.backend->ModifyPlayer(
            PlayerId, [count](nlohmann::ordered_json& p) { p["user_settings"]["number_of_slots"] = count; });
    };
    EXPECT_FALSE(desk.gridSlots->Slot(2)->IsOpened());

    slots(3);
    Put(view, {"air", "earth"});
    EXPECT_EQ(Prepare(view), "Success"); // dust
    WaitForIdle(view);
    EXPECT_EQ(desk.gridSlots->NumberOfSlots(), 3);
    EXPECT_TRUE(desk.gridSlots->Slot(2)->IsOpened());
    EXPECT_FALSE(desk.gridSlots->Slot(3)->IsOpened());

    Put(view, {"air", "fire", "water"});
    EXPECT_EQ(desk.gridSlots->Elements().size(), 3u);
    EXPECT_EQ(Prepare(view), "Success");
    EXPECT_EQ(desk.resultScreen->elementButton->GetElement()->Name, "storm");
    WaitForIdle(view);

    slots(4);
    Put(view, {"earth", "water"});
    EXPECT_EQ(Prepare(view), "Success"); // mud
    WaitForIdle(view);
    EXPECT_TRUE(desk.gridSlots->Slot(3)->IsOpened());

    Put(view, {"air", "water", "fire", "earth"});
    EXPECT_EQ(desk.gridSlots->Elements().size(), 4u);
    EXPECT_EQ(Prepare(view), "Nothing");
    EXPECT_EQ(NewestRow().Elements, (std::vector<std::string>{"air", "water", "fire", "earth"}));
    WaitForIdle(view);
}
