#include <gtest/gtest.h>

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Service/Elements/IElementService.h"
#include "Service/Elements/ILastUsingElementsService.h"
#include "Service/History/IHistoryService.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/SignedInPlayer.h"

using namespace Platform;

namespace {

constexpr const char* PlayerId = "main-screen-player";

class MainScreenOnLocalBackend : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
    TestSupport::SignedInPlayer player{PlayerId};
    TestSupport::GameHarness game{{.withBackend = true, .bindings = player.Bindings()}};

    void SetUp() override { player.UseBackend(*game.backend); }

    // Start, loading, "Tap to continue", then the main screen fully faded in.
    ClassicModeUIView& ReachMainScreen() {
        auto start = game.Container().Resolve<StartGameUIView>();
        EXPECT_TRUE(game.RunUntil([&] { return start->progressText->text == "Tap to continue"; }, 120));
        game.Tap(start->continueButton->Object());
        auto view = game.Container().Resolve<ClassicModeUIView>();
        EXPECT_TRUE(game.RunUntil([&] {
            auto* group = view->Object().GetComponent<CanvasGroup>();
            return view->Object().activeInHierarchy() && group->alpha >= 1;
        }));
        return *view;
    }

    ElementButton* PanelTile(ClassicModeUIView& view, const std::string& name) {
        for (const auto& tile : view.flexElementPanelView->Tiles())
            if (tile && tile->GetElement() && tile->GetElement()->Name == name) return tile.Get();
        return nullptr;
    }

    void Put(ClassicModeUIView& view, const std::vector<std::string>& names) {
        for (const auto& name : names) {
            ElementButton* tile = PanelTile(view, name);
            ASSERT_NE(tile, nullptr) << name << " is not on the panel";
            game.Tap(tile->Object());
            game.Step();
        }
    }

    // Prepares and waits for the card; returns its word.
    std::string Prepare(ClassicModeUIView& view) {
        PreparingDeskView& desk = *view.preparingDeskView;
        game.Tap(desk.prepareButton->Object());
        EXPECT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
        EXPECT_TRUE(game.RunUntil([&] { return desk.resultScreen->Transform().localScale.x >= 0.99f; }, 2));
        return desk.resultScreen->resultText->text;
    }

    void WaitForIdle(ClassicModeUIView& view) {
        PreparingDeskView& desk = *view.preparingDeskView;
        EXPECT_TRUE(game.RunUntil([&] { return !desk.IsPreparing() && !desk.IsShowingResult(); }, 10));
    }

    bool Logged(const std::string& event) {
        const auto& events = game.game->Platform().analytics->Events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == event; });
    }

    HistoryRow NewestRow() {
        return game.Container().Resolve<IHistoryService>()->GetElements(0, 0, {}).at(0);
    }
    int HistoryCount() { return game.Container().Resolve<IHistoryService>()->GetElementsCount({}); }
};

} // namespace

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
// the not-enough-energy popup (not built yet, so it is logged), no history row, no signal.
TEST_F(MainScreenOnLocalBackend, AnEnergyRefusalOfTheBackendAddsNoRow) {
    ClassicModeUIView& view = ReachMainScreen();
    game.backend->ModifyPlayer(PlayerId,
                               [](nlohmann::ordered_json& p) { p["energy"]["current_energy"] = 0; });
    const auto eventsBefore = game.game->Platform().analytics->Events().size();

    Put(view, {"water", "fire"});
    EXPECT_EQ(Prepare(view), "Nothing");
    EXPECT_TRUE(log.Contains("NotEnoughEnergyPopup is not built yet"));
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_EQ(game.game->Platform().analytics->Events().size(), eventsBefore);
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
