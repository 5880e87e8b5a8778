// The main screen with both panels filled, a pinned group and a pinned element's tooltip up, drawn
// offscreen against the local backend and compared with tests/data/main_screen_panels_*.png.
// Regenerate with
//   GAME_UPDATE_REFERENCE_IMAGES=1 build/game_tests --gtest_filter='*PanelsPicture*'
// and look at the pictures before committing them.
#include <gtest/gtest.h>

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Platform/Render/SdlRenderer.h"
#include "Service/Elements/IElementService.h"
#include "support/MainScreenFixture.h"
#include "support/ReferencePicture.h"

using namespace Platform;

namespace {

constexpr int Tolerance = 24;

class PanelsPicture : public ::testing::TestWithParam<Vector2> {};

} // namespace

TEST_P(PanelsPicture, BothPanelsFilledWithATooltipUpMatchTheirReferences) {
    const Vector2 size = GetParam();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    auto renderer = SdlRenderer::Offscreen(width, height);
    ASSERT_NE(renderer, nullptr);
    TestSupport::TempDir folder;
    TestSupport::GameHarness::SignInBeforeStart(folder.Path() / "data", "picture-player");
    TestSupport::GameHarness game(
        {.withBackend = true, .dataDir = folder.Path() / "data", .renderer = renderer.get(), .screen = size});
    game.backend->SeedElements("picture-player", 14);
    game.runtime.SetRenderer(&game.renderer); // loading draws nothing
    ASSERT_TRUE(TestSupport::LoadAsGuest(game));
    game.runtime.SetRenderer(renderer.get());
    game.runtime.SetTargetFrameRate(10);
    ClassicModeUIView* view = TestSupport::EnterMainScreen(game);
    ASSERT_NE(view, nullptr);

    FixedElementsView& fixed = *view->fixedElementsView;
    FixedElementSlot& group = *fixed.Slot(6);
    group.CreateGroup();
    for (const auto& element : game.Container().Resolve<IElementService>()->GetElements(10, 12, {}))
        group.SetElement(element);
    fixed.Slot(7)->RemoveElementAction();
    game.Settle(2); // the icons arrive and fade in

    ElementButton* tile = fixed.Slot(1)->ElementButton();
    ASSERT_NE(tile, nullptr);
    const Vector2 at = tile->Transform().WorldRect().center();
    game.input->PointerDown(at);
    game.Advance(0.6);
    game.input->PointerUp(at);
    game.Advance(0.5); // the bubble has grown

    const auto picture = renderer->Capture({0, 0, width, height});
    ASSERT_TRUE(picture);
    TestSupport::ExpectMatchesReference(
        *picture, "main_screen_panels_" + std::to_string(width) + "x" + std::to_string(height), Tolerance,
        width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PanelsPicture, ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920}));
