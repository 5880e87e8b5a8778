// The combination history popup in the whole program against the local backend: made by the main
// screen's history button after real combinations, filtered by typing, closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UI/History/HistoryDataProvider.h"
#include "Core/UI/History/HistoryItemView.h"
#include "Core/UI/History/HistoryPopup.h"
#include "Core/UI/History/HistoryRowText.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/SearchElements/SearchInputField.h"
#include "Core/UI/Theme.h"
#include "Platform/UI/Image.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

// Whether an object exists at this path is how the tests tell an open popup from a closed one.
constexpr const char* PopupPath = "RootCanvas/Popups/HistoryPopup";

// A row as the player reads it, its status word and its background colour.
struct ShownRow {
    std::string line;
    std::string status;
    Color color;
    // Compares the colour as well, which the printer below leaves out, so two rows that print
    // alike can still differ.
    bool operator==(const ShownRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << "'" << row.line << "' " << row.status;
}

// The rows the list shows, top to bottom.
std::vector<ShownRow> Rows(TestSupport::GameHarness& game) {
    std::vector<ShownRow> rows;
    auto* content = game.Find(std::string(PopupPath) + "/Panel/Scroll/Content");
    // A closed popup also gives an empty list, so a test that means "open but empty" has to check
    // for the popup itself.
    if (!content) return rows;
    for (const auto& child : content->Children()) {
        auto* view = child->GetComponent<HistoryItemView>();
        // Skips children that are inactive or have no row bound, since the player sees nothing of
        // them.
        if (!view || !child->activeSelf() || !view->Data()) continue;
        rows.push_back({TestSupport::RowLine(*view), view->statusText->text, view->background->color});
    }
    return rows;
}

class HistoryPopupOnLocalBackend : public TestSupport::MainScreenFixture {
protected:
    // Success, Duplicate and Nothing on the main screen, as a new player would try them.
    void ThreeCombinations(ClassicModeUIView& view) {
        // The repeated pair is deliberate: the first water and fire makes steam, so the second
        // counts as a duplicate. The first list spells out its type because the bare braces after
        // it give the compiler nothing to deduce from.
        for (const std::vector<std::string>& names :
             {std::vector<std::string>{"water", "fire"}, {"water", "fire"}, {"earth", "earth"}}) {
            Put(view, names);
            Prepare(view);
            // The next attempt starts after the current one has settled, which keeps the history
            // in a known order.
            WaitForIdle(view);
        }
    }
};

} // namespace

TEST_F(HistoryPopupOnLocalBackend, ShowsTheNewestFirstWithSignsStatusesAndColoursAndAFilterHidesNothingRows) {
    ClassicModeUIView& view = ReachMainScreen();
    ThreeCombinations(view);

    game.Tap(view.historyButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(PopupPath) != nullptr; }, 1));
    game.Advance(0.5);
    const ShownRow nothing{"Earth + Earth", "Nothing", Theme::HistoryNothing};
    const ShownRow duplicate{"Water + Fire = Steam", "Duplicate", Theme::HistoryDuplicate};
    const ShownRow success{"Water + Fire = Steam", "Successful", Theme::HistorySuccessful};
    // The reverse of the order in which the combinations were made.
    EXPECT_EQ(Rows(game), (std::vector<ShownRow>{nothing, duplicate, success}));

    auto* popup = game.Find<HistoryPopup>(PopupPath);
    game.Tap(popup->searchInputField->Object());
    // Capitals on purpose: they have to match "Steam" without regard to case. Earth + Earth has no
    // result to match, so it drops out.
    game.input->Type("STE");
    game.Step();
    EXPECT_EQ(popup->searchInputField->GetText(), "STE");
    EXPECT_EQ(Rows(game), (std::vector<ShownRow>{duplicate, success})) << "no row without a result";
    // The filter is now "STEx", which matches no result.
    game.input->Type("x");
    game.Step();
    EXPECT_TRUE(Rows(game).empty());
    // Four presses for the four characters typed, three and then one.
    for (int i = 0; i < 4; ++i)
        game.input->Key(KeyCode::Backspace);
    game.Step();
    EXPECT_EQ(Rows(game).size(), 3u) << "an empty filter shows every row again";

    game.Tap(std::string(PopupPath) + "/Panel/CloseButton");
    EXPECT_TRUE(game.RunUntil([&] { return game.Find(PopupPath) == nullptr; }, 2));
    EXPECT_FALSE(log.Contains("Unobserved task error"));
}

TEST_F(HistoryPopupOnLocalBackend, AnEmptyHistoryStaysEmptyAndAFullOneStartsWithTheNewestOfTheLastHundred) {
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    auto hub = game.Container().Resolve<PopupHub>();
    hub->OpenHistoryPopup();
    game.Advance(0.5);
    auto* popup = game.Find<HistoryPopup>(PopupPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Rows(game).empty());
    game.Tap(popup->searchInputField->Object());
    game.input->Type("a");
    game.Step();
    EXPECT_TRUE(Rows(game).empty());
    auto close = hub->CloseCurrentPopup();
    // The old popup has to be gone before the second opening, or Find could return it in place of
    // the new one.
    ASSERT_TRUE(game.RunUntil([&] { return game.Find(PopupPath) == nullptr; }, 2));

    auto history = game.Container().Resolve<IHistoryService>();
    auto elements = game.Container().Resolve<IElementService>();
    const auto air = elements->GetElement(std::string("air"));
    // One row more than the hundred the popup is expected to hold. No "row N" is an owned element,
    // so such a result reads as question marks.
    for (int i = 1; i <= 101; ++i)
        history->AddHistoryRow({air, air}, "row " + std::to_string(i), PreparationStatus::Successful);
    hub->OpenHistoryPopup();
    game.Advance(0.5);
    // Looked up again, because the earlier pointer belonged to the popup that was closed.
    popup = game.Find<HistoryPopup>(PopupPath);
    ASSERT_NE(popup, nullptr);
    // Asked of the data provider, since Rows sees just the row views present in the scene.
    EXPECT_EQ(popup->collectionDataProvider->ElementsCount(), 100);
    const auto rows = Rows(game);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().line, "Air + Air = ???") << "the newest row first, its result not owned";
}
