// The details card of a new element drawn offscreen by the whole program against the local backend, at
// half and at full reference size, compared with tests/data/element_card_*.png. Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*ElementItemPictures*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/Collection/ElementItemPopup.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Modules/ClassicMode/MainScreenFixture.h"
#include "Platform/Render/SdlRenderer.h"
#include "Service/Elements/IElementService.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

struct Size {
    int width;
    int height;
};

class ElementItemPictures : public ::testing::TestWithParam<Size> {};

std::string Suffix(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace

TEST_P(ElementItemPictures, TheCardOfANewElementMatchesItsReference) {
    const Size size = GetParam();
    auto renderer = SdlRenderer::Offscreen(size.width, size.height);
    ASSERT_NE(renderer, nullptr);
    TestSupport::TempDir folder;
    TestSupport::GameHarness::SignInBeforeStart(folder.Path() / "data", "picture-player");
    TestSupport::GameHarness game({.withBackend = true,
                                   .dataDir = folder.Path() / "data",
                                   .renderer = renderer.get(),
                                   .screen = {float(size.width), float(size.height)}});
    game.backend->SeedElements("picture-player", 0);
    // Loading draws nothing (software drawing of every frame is slow); the main screen draws.
    game.runtime.SetRenderer(&game.renderer);
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    game.runtime.SetRenderer(renderer.get());
    game.runtime.SetTargetFrameRate(10); // fewer frames to draw; tweens and waits run on frame time
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);
    for (const char* name : {"water", "fire"})
        for (const auto& tile : view->flexElementPanelView->GetElements())
            if (tile && tile->GetElement()->Name == name) {
                game.Tap(tile->Object());
                game.Step();
            }
    PreparingDeskView& desk = *view->preparingDeskView;
    game.Tap(desk.prepareButton->Object());
    ASSERT_TRUE(game.RunUntil([&] { return desk.resultScreen->IsShowing(); }, 20));
    desk.CancelResultScreen();
    game.Advance(1);

    auto hub = game.Container().Resolve<PopupHub>();
    hub->OpenElementItemPopup(game.Container().Resolve<IElementService>()->GetElement(std::string("steam")));
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* card = dynamic_cast<ElementItemPopup*>(hub->CurrentPopup.Get());
            return card && card->canvasGroup->alpha >= 1;
        },
        10));
    game.Advance(1.5); // the parents' icons arrive and fade in
    ASSERT_TRUE(dynamic_cast<ElementItemPopup*>(hub->CurrentPopup.Get())->firstEverElement->activeSelf());

    const auto card = renderer->Capture({0, 0, size.width, size.height});
    ASSERT_TRUE(card);
    TestSupport::ExpectMatchesReference(*card, "element_card_" + Suffix(size), Tolerance, size.width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ElementItemPictures, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const auto& info) { return Suffix(info.param); });
