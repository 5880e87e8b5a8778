// The main screen, its header and the machine's result card drawn offscreen by the whole program against the
// local backend, at half and at full reference size, compared with tests/data/main_screen_*.png and
// main_header_*.png and result_card_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*MainScreenPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include <chrono>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FlexElements/FlexElementPanelView.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Modules/ClassicMode/ClassicModeUIView.h"
#include "Modules/StartGame/StartGameUIView.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "support/GameHarness.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

using TestSupport::PictureSize;

class MainScreenPicture : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(MainScreenPicture, MainScreenAndResultCardMatchTheirReferences) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, "picture-player");
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    // Below the maximum, so the header shows the refill countdown; the backend refills nothing meanwhile.
    game.backend->ModifyPlayer("picture-player", [](nlohmann::ordered_json& p) {
        p["energy"]["current_energy"] = 90;
        p["energy"]["update_date"] = (DateTime::UtcNow() + Ticks(std::chrono::hours(1))).ToIsoString();
    });
    ASSERT_TRUE(drawn.Load());
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);
    game.Settle(2); // the icons arrive and fade in

    const auto main = drawn.Capture();
    ASSERT_TRUE(main);
    TestSupport::ExpectMatchesReference(*main, "main_screen_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);
    // The header alone (energy bar, gold counter, shop and settings), compared pixel for pixel.
    const auto header =
        drawn.renderer->Capture({0, size.height - size.height / 10, size.width, size.height / 10});
    ASSERT_TRUE(header);
    TestSupport::ExpectMatchesReference(*header, "main_header_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width / 10);

    for (const char* name : {"water", "fire"})
        for (ElementButton* tile : view->flexElementPanelView->GetElements())
            if (tile && tile->GetElement()->Name == name) {
                game.Tap(tile->Object());
                game.Step();
            }
    PreparingDeskView& desk = *view->preparingDeskView;
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    game.Settle(1.5); // popped in, the new element's icon arrived
    ASSERT_EQ(desk.resultScreen->resultText->text, "Success");
    const auto card = drawn.Capture();
    ASSERT_TRUE(card);
    TestSupport::ExpectMatchesReference(*card, "result_card_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainScreenPicture, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
