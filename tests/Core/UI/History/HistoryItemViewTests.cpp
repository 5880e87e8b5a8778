/*
 * Checks what a history row shows for a stored combination: the line of inputs, signs and result,
 * the status word and the background colour. The fixture loads the game as a guest and makes one
 * view, and the test binds a table of rows to that same view in turn. Each case therefore also
 * shows that nothing of the previous row is left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/UI/History/HistoryItemView.h"
#include "Core/UI/History/HistoryRowText.h"
#include "Core/UI/Theme.h"
#include "Core/Views/RootCanvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "support/MainScreenFixture.h"

using namespace Platform;

namespace {

// A row view made by its container factory in the loaded game (the player owns the basic four).
class HistoryItemViewInGame : public TestSupport::MainScreenFixture {
protected:
    // A failed assertion here keeps the test body from running, so the body can use `view` without
    // checking it.
    void SetUp() override {
        MainScreenFixture::SetUp();
        ASSERT_TRUE(TestSupport::LoadAsGuest(game));
        auto canvas = game.Container().Resolve<RootCanvas>();
        view = game.Container().Resolve<HistoryItemView::Factory>()->Create(canvas->PopupParent());
    }
    HistoryItemView* view = nullptr;
};

} // namespace

TEST_F(HistoryItemViewInGame, BindsInputsSignsResultWordAndColourPerStatus) {
    struct Case {
        // A plain int, so the table can hold values such as 7 and -1 that are cast to the enum
        // below.
        int status;
        std::vector<std::string> inputs;
        // What the row stores as its result, while `line` is what the player should read: steam is
        // not owned and reads as question marks, fire is owned and reads by name.
        std::string text;
        std::string line;
        std::string word;
        Color color;
    } cases[] = {
        {3, {"water", "fire"}, "steam", "Water + Fire = ???", "Successful", Theme::HistorySuccessful},
        {2,
         {"air", "fire", "earth", "water"},
         "fire",
         "Air + Fire + Earth + Water = Fire",
         "Duplicate",
         Theme::HistoryDuplicate},
        {0, {"earth", "earth", "air"}, "", "Earth + Earth + Air", "Nothing", Theme::HistoryNothing},
        {1, {"air", "air"}, "", "Air + Air =", "Error", Theme::Error},
        // Stored rows with a status the game does not know read as errors.
        {7, {"air", "fire"}, "fire", "Air + Fire =", "Error", Theme::Error},
        {-1, {"fire", "fire"}, "", "Fire + Fire =", "Error", Theme::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        HistoryRow row;
        row.Status = static_cast<PreparationStatus>(c.status);
        row.Elements = c.inputs;
        row.Result = row.Text = c.text;
        view->Bind(PooledData<HistoryRow>(row, 0));
        EXPECT_EQ(TestSupport::RowLine(*view), c.line);
        EXPECT_EQ(view->statusText->text, c.word);
        EXPECT_EQ(view->background->color, c.color);
    }
}
