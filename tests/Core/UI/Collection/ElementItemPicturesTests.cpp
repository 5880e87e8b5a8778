// The details card of a new element drawn offscreen by the whole program against the local backend, at
// half and at full reference size, compared with tests/data/element_card_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*ElementItemPictures*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Service/Elements/IElementService.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

class ElementItemPictures : public ::testing::TestWithParam<TestSupport::DrawnGame::Size> {};

} // namespace

TEST_P(ElementItemPictures, TheCardOfANewElementMatchesItsReference) {
    TestSupport::DrawnGame drawn(GetParam());
    ASSERT_NE(drawn.renderer, nullptr);
    ClassicModeUIView* view = drawn.ReachMainScreen();
    ASSERT_NE(view, nullptr);
    auto& game = *drawn.game;
    ASSERT_TRUE(drawn.Combine(*view, {"water", "fire"}));
    view->preparingDeskView->CancelResultScreen();
    game.Advance(1);

    auto hub = game.Container().Resolve<PopupHub>();
    hub->OpenElementItemPopup(game.Container().Resolve<IElementService>()->GetElement(std::string("steam")));
    ElementItemPopup* card = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            card = dynamic_cast<ElementItemPopup*>(hub->CurrentPopup.Get());
            return card && card->canvasGroup->alpha >= 1;
        },
        10));
    game.Advance(1.5); // the parents' icons arrive and fade in
    ASSERT_TRUE(card->firstEverElement->activeSelf());

    const auto picture = drawn.Capture();
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(
        *picture, "element_card_" + TestSupport::DrawnGame::Suffix(drawn.size), Tolerance, drawn.size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ElementItemPictures,
                         ::testing::Values(TestSupport::DrawnGame::Size{540, 960},
                                           TestSupport::DrawnGame::Size{1080, 1920}),
                         [](const auto& info) { return TestSupport::DrawnGame::Suffix(info.param); });
