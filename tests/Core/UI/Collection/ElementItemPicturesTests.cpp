// The details card of a new element drawn offscreen by the whole program against the local backend, at
// half and at full reference size, compared with tests/data/element_card_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*ElementItemPictures*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingButton.h"
#include "Core/UI/PreparingDesk/PreparingDeskView.h"
#include "Core/UI/PreparingDesk/PreparingResultScreen.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

using TestSupport::PictureSize;

class ElementItemPictures : public ::testing::TestWithParam<PictureSize> {};

} // namespace

TEST_P(ElementItemPictures, TheCardOfANewElementMatchesItsReference) {
    const PictureSize size = GetParam();
    TestSupport::DrawnGame drawn(size.width, size.height, "picture-player");
    ASSERT_NE(drawn.renderer, nullptr);
    auto& game = *drawn.game;
    ASSERT_TRUE(drawn.Load());
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);
    auto elements = game.Container().Resolve<IElementService>();
    PreparingDeskView& desk = *view->preparingDeskView;
    for (const char* name : {"water", "fire"})
        desk.AddElement(elements->GetElement(std::string(name)));
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    desk.CancelResultScreen();
    game.Advance(1);

    auto hub = game.Container().Resolve<PopupHub>();
    hub->OpenElementItemPopup(elements->GetElement(std::string("steam")));
    ElementItemPopup* card = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            card = dynamic_cast<ElementItemPopup*>(hub->CurrentPopup.Get());
            return card && card->canvasGroup->alpha >= 1;
        },
        10));
    game.Settle(1.5); // the parents' icons arrive and fade in
    ASSERT_TRUE(card->firstEverElement->activeSelf());

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(*picture, "element_card_" + TestSupport::SizeSuffix(size), Tolerance,
                                        size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ElementItemPictures, ::testing::ValuesIn(TestSupport::PictureSizes),
                         [](const auto& info) { return TestSupport::SizeSuffix(info.param); });
